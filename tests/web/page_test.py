#!/usr/bin/python3
"""The page in headless Chromium: keys, examples, listings, links, program files, the phone
layout, runs at speed 0 and the accessible names, with a Russian browser; the same page with an
English browser, and the language setting.

    page_test.py SITE_DIR [SCREENSHOT_DIR]
"""
import base64
import functools
import re
import http.server
import os
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
SHOTS = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
EXAMPLES = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'examples')

# The names a screen reader gives the keys, row by row: the listing's standard spellings.
KEY_NAMES = ['F', 'ШГ→', 'ШГ←', 'В/О', 'С/П',
             'K', 'П→X', 'X→П', 'БП', 'ПП',
             '7', '8', '9', '−', '÷',
             '4', '5', '6', '+', '×',
             '1', '2', '3', '↔', 'В↑',
             '0', '·', '/−/', 'ВП', 'СХ']

# A program that never stops: 1 + at every turn, back to step 00.
LOOP = "00. 1\n01. +\n02. БП 00\n"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def b64url(text):
    return base64.urlsafe_b64encode(text.encode('utf-8')).decode('ascii').rstrip('=')


class PageTest(unittest.TestCase):
    LANG = 'ru'  # the browser's language: the page's and the core's texts follow it

    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = 'http://127.0.0.1:%d/' % cls.server.server_address[1]
        cls.downloads = tempfile.mkdtemp()
        opts = webdriver.ChromeOptions()
        for a in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
                  '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync',
                  '--lang=' + cls.LANG, '--user-data-dir=' + tempfile.mkdtemp()]:
            opts.add_argument(a)
        opts.add_experimental_option('prefs', {'intl.accept_languages': cls.LANG,
                                               'download.default_directory': cls.downloads,
                                               'download.prompt_for_download': False})
        opts.binary_location = '/usr/bin/chromium'
        cls.d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=opts)
        cls.d.execute_cdp_cmd('Browser.setDownloadBehavior',
                              {'behavior': 'allow', 'downloadPath': cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        cls.server.shutdown()

    def open(self, hash_part='', width=1280, height=800, fresh=True):
        d = self.d
        d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        d.set_window_size(width, height)
        d.get('about:blank')
        if fresh:  # a new visitor: nothing kept from the tests before
            d.execute_cdp_cmd('Storage.clearDataForOrigin', {
                'origin': self.base.rstrip('/'), 'storageTypes': 'local_storage'})
        d.get(self.base + 'index.html' + hash_part)
        self.wait(lambda: d.execute_script('return document.body.dataset.ready') == '1')

    def wait(self, cond, timeout=10, what='condition'):
        end = time.time() + timeout
        while time.time() < end:
            if cond():
                return
            time.sleep(0.02)
        self.fail('timed out waiting for ' + what)

    def key(self, name):
        return self.d.find_element(By.CSS_SELECTOR, 'button.key[aria-label="%s"]' % name)

    def press(self, *names):
        for n in names:
            self.key(n).click()

    def indicator(self):
        return self.d.find_element(By.ID, 'indicator').get_attribute('textContent')

    def running(self):
        return self.d.find_element(By.ID, 'run-state').get_attribute('data-running')

    def state(self):
        return self.d.execute_script('return qv27.state()')

    def tab(self, name):
        self.d.find_element(By.ID, 'tab-' + name).click()

    def test_two_plus_three(self):
        self.open()
        self.press('2', 'В↑', '3', '+')
        self.assertEqual(self.indicator().strip(), '5.')
        self.assertEqual(self.d.find_element(By.ID, 'indicator').get_attribute('role'), 'status')
        self.assertEqual(self.d.find_element(By.ID, 'indicator').get_attribute('aria-label'), '5')
        # The same with the PC keyboard's default map: digits, Enter for В↑, keypad +.
        self.press('СХ')
        # Enter on a focused key presses that key; on the page it is В↑.
        self.d.execute_script('document.activeElement.blur()')
        ActionChains(self.d).send_keys('7').send_keys(Keys.ENTER).send_keys('8') \
            .send_keys(Keys.ADD).perform()
        self.assertEqual(self.indicator().strip(), '15.')
        self.d.save_screenshot(os.path.join(SHOTS, 'page-desktop.png'))

    def test_memory_and_spoken_texts_as_the_window_writes_them(self):
        # The page asks the core for these texts, so they are the window's very own.
        self.open()
        self.tab('memory')
        self.press('5', 'ВП', '5', '/−/')  # 5E-5: fixed notation stops at 0.0001
        self.assertEqual(self.d.find_element(By.ID, 'indicator').get_attribute('aria-label'),
                         '5 умножить на 10 в степени минус 5')
        self.assertEqual(self.d.find_element(By.ID, 'v-X').get_attribute('textContent'), '5E-5')
        self.press('СХ', '1', 'В↑', '3', '÷', 'X→П', '4')
        registers = self.d.find_elements(By.CSS_SELECTOR, '#registers td')
        self.assertEqual(registers[4].get_attribute('textContent'), '0.333333333333333')
        self.assertEqual(self.d.find_element(By.ID, 'v-X1').get_attribute('textContent'), '3')

    def test_accessible_names(self):
        self.open()
        keys = self.d.find_elements(By.CSS_SELECTOR, '#keys button')
        self.assertEqual([k.accessible_name for k in keys], KEY_NAMES)
        self.assertEqual([k.tag_name for k in keys], ['button'] * 30)
        self.assertEqual(self.running(), '0')
        self.assertEqual(self.d.find_element(By.ID, 'power').accessible_name, 'Выключатель Вкл')
        # Tooltips come from the help file's key sections.
        self.wait(lambda: self.key('В↑').get_attribute('title'), what='tooltips')
        self.assertIn('Ввод (код 0E)', self.key('В↑').get_attribute('title'))
        # Spelled as the face prints them, as the window's tooltips are.
        self.assertEqual(self.key('П→X').get_attribute('title').split('\n'), [
            'Клавиша «П→X»',
            'Вызов из памяти: после неё нажмите клавишу регистра (0–9, а для a–e клавиши «.», '
            '«/−/», «ВП», «СХ», «В↑»).',
            'F L0 (код 5D): цикл по регистру 0; за ним два шага адреса.',
            'K П→X (коды D0–DE): косвенный вызов: номер регистра берётся из указанного регистра.'])
        # The help page's paragraphs reflow: one line each, an empty line between them.
        self.tab('help')
        shown = self.d.find_element(By.ID, 'help-text').get_attribute('textContent').split('\n')
        self.assertEqual(shown[:4], [
            'Вкладка «Помощь»', '',
            'Здесь появляется подсказка о том, над чем последним прошла мышь: о клавише '
            'калькулятора, о переключателях, об индикаторе, о заголовках вкладок меню.', ''])

    def test_step_counter_set_from_the_keyboard(self):
        self.open()
        self.tab('memory')
        row = self.d.find_elements(By.CSS_SELECTOR, '#listing li .code')[7]
        self.d.execute_script('arguments[0].focus()', row)
        ActionChains(self.d).send_keys(Keys.ENTER).perform()
        self.wait(lambda: self.d.find_element(By.ID, 'pc').text == '7', what='step counter 7')
        self.assertEqual(self.indicator().strip(), '0.', 'Enter on a row keys nothing')

    def test_example_by_its_worked_example(self):
        self.open()
        self.tab('program')
        self.wait(lambda: self.d.find_elements(By.CSS_SELECTOR, 'button[data-example=factorial]'),
                  what='examples')
        self.d.find_element(By.CSS_SELECTOR, 'button[data-example=factorial]').click()
        self.assertIn('Пример: 5 В/О С/П -> X = 120', self.d.execute_script(
            'return document.getElementById("descr").textContent'))
        self.press('5', 'В/О', 'С/П')
        self.wait(lambda: self.running() == '0', what='the run to end')
        self.assertEqual(self.indicator().strip(), '120.')

    def test_pasted_listing_and_its_errors(self):
        self.open()
        self.tab('program')
        box = self.d.find_element(By.ID, 'paste')
        box.send_keys('00. П→X 0\n01. F x²\n02. Z\n')
        self.d.find_element(By.ID, 'import-listing').click()
        msg = self.d.find_element(By.ID, 'file-message').text
        self.assertTrue(msg.startswith('Строка 3, позиция 5: найдено «Z»'), msg)
        self.assertEqual(self.state()['Prog'][:2], [0, 0], 'an error loads nothing')
        box.clear()
        box.send_keys('; Квадрат\n00. П→X 0\n01. F x²\n02. С/П\n')
        self.d.find_element(By.ID, 'import-listing').click()
        self.assertEqual(self.state()['Prog'][:3], [0x60, 0x22, 0x50])
        self.assertEqual(self.state()['ProgDescr'], ['Квадрат'])
        listing = self.d.execute_script('return qv27.listing()')
        self.assertIn('01  22  F x²', listing)

    def test_link_opens_program_and_settings(self):
        text = '; По ссылке\n00. П→X 0\n01. F x²\n02. С/П\n'
        self.open('#p=%s&speed=0&angle=2' % b64url(text))
        st = self.state()
        self.assertEqual(st['Prog'][:3], [0x60, 0x22, 0x50])
        self.assertEqual(st['Angle'], 2)
        self.assertEqual(self.d.execute_script('return qv27.settings().speed'), 0)
        link = self.d.execute_script('return qv27.link()')
        self.assertIn('#p=' + b64url(self.d.execute_script('return qv27.listing()')), link)
        self.assertTrue(link.endswith('&speed=0&angle=2'), link)
        # A broken link says so and loads nothing.
        self.open('#p=%%%%')
        self.assertIn('Ссылка повреждена', self.d.find_element(By.ID, 'file-message')
                      .get_attribute('textContent'))

    def test_machine_kept_across_visits(self):
        self.open('#p=%s' % b64url(LOOP))
        self.press('7', 'X→П', '3')
        self.d.get('about:blank')  # leaving the page keeps the machine
        self.open(fresh=False)
        st = self.state()
        self.assertEqual(st['Prog'][:4], [1, 0x10, 0x51, 0])
        self.assertEqual(st['Reg'][3], 7)

    def test_program_file_saved_and_opened_again(self):
        self.open()
        self.d.execute_script('qv27.importListing(arguments[0])', LOOP)
        self.press('1', '2', 'X→П', '7', '4', '·', '5')
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))
        self.tab('program')
        self.d.find_element(By.ID, 'save-qv').click()
        path = os.path.join(self.downloads, 'program.qv')
        self.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what='download')
        before = self.state()
        self.open()
        self.assertNotEqual(self.state()['Prog'], before['Prog'])
        self.d.find_element(By.ID, 'open-file').send_keys(path)
        self.wait(lambda: self.state()['Prog'] == before['Prog'], what='the file to load')
        after = self.state()
        for f in ['X', 'Y', 'Reg', 'Prog', 'PC']:
            self.assertEqual(after[f], before[f], f)

    def run_info(self):
        return self.d.find_element(By.ID, 'run-info').get_attribute('textContent')

    def test_run_report_is_the_windows_text(self):
        # The report beside the mode is the core's, as the window's title strip writes it:
        # the reason, the steps in groups of three, the time with a decimal comma.
        time_part = r'\d+(\u00A0\d{3})*,\d{2} (мс|с)$|\d+ мс$'
        self.open('#p=%s' % b64url('00. 1\n01. В↑\n02. 2\n03. +\n04. С/П\n'))
        self.tab('memory')
        self.d.find_elements(By.CSS_SELECTOR, '#listing li .step')[3].click()
        self.assertEqual(self.state()['Breakpoints'], [3])
        self.press('В/О', 'С/П')
        self.wait(lambda: self.running() == '0' and self.run_info(), what='the breakpoint stop')
        text = self.run_info()
        self.assertTrue(text.startswith('Стоп: точка останова 3, шагов: 3, '), text)
        self.assertRegex(text[len('Стоп: точка останова 3, шагов: 3, '):], time_part)
        # Resumed, it goes on to С/П.
        self.press('С/П')
        self.wait(lambda: self.run_info().startswith('Стоп: С/П, шагов: 2, '), what='С/П')
        # A run off the end of program memory: the step counter leaves 0..104.
        self.d.execute_script('qv27.importListing(arguments[0])', '00. 1\n')
        self.assertEqual(self.run_info(), '', 'a new program drops the old report')
        self.press('В/О', 'С/П')
        self.wait(lambda: self.running() == '0' and self.run_info(), what='the run off the end')
        text = self.run_info()
        self.assertTrue(text.startswith('Стоп: шаг 105 вне 0–104, шагов: 105, '), text)
        self.assertRegex(text, time_part)
        self.assertEqual(self.d.execute_script('return window.qv27LastRun.text'), text)

    def test_works_offline_once_loaded(self):
        self.open()
        d = self.d
        d.set_script_timeout(20)
        self.assertTrue(d.execute_async_script(
            'const done = arguments[0];'
            'navigator.serviceWorker.ready.then(async () => {'
            '  const keys = await (await caches.open("qv27-site")).keys();'
            '  done(keys.some(k => k.url.endsWith("qv27.wasm")) &&'
            '       keys.some(k => k.url.endsWith("examples/gcd.txt")));'
            '});'))
        self.assertEqual(d.execute_script(
            'return document.querySelector("link[rel=manifest]").getAttribute("href")'),
            'manifest.webmanifest')
        d.execute_cdp_cmd('Network.enable', {})
        d.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        try:
            d.get(self.base + 'index.html')
            self.wait(lambda: d.execute_script('return document.body.dataset.ready') == '1',
                      what='the page offline')
            self.press('2', 'В↑', '3', '×')
            self.assertEqual(self.indicator().strip(), '6.')
        finally:
            d.execute_cdp_cmd('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 0, 'downloadThroughput': -1,
                'uploadThroughput': -1})

    def test_phone_layout(self):
        self.open(width=360, height=740)
        self.d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 360, 'height': 740, 'deviceScaleFactor': 2, 'mobile': True})
        self.d.get(self.base + 'index.html')
        self.wait(lambda: self.d.execute_script('return document.body.dataset.ready') == '1')
        rects = self.d.execute_script(
            'return [...document.querySelectorAll("#keys button")].map(b => {'
            ' const r = b.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })')
        self.assertEqual(len(rects), 30)
        for left, top, right, bottom in rects:
            self.assertGreaterEqual(left, 0)
            self.assertGreaterEqual(top, 0)
            self.assertLessEqual(right, 360)
            self.assertLessEqual(bottom, 740)
            self.assertGreaterEqual(bottom - top, 36)
        self.press('2', 'В↑', '3', '+')
        self.assertEqual(self.indicator().strip(), '5.')
        self.d.save_screenshot(os.path.join(SHOTS, 'page-phone.png'))
        self.d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_speed_zero_run_and_a_key_stops_it(self):
        self.open('#p=%s&speed=0' % b64url(LOOP))
        self.press('С/П')
        self.assertEqual(self.running(), '1')
        time.sleep(1.0)
        self.assertEqual(self.running(), '1')
        # A real key event while the program runs: it waits at most one slice.
        ActionChains(self.d).send_keys('5').perform()
        self.wait(lambda: self.running() == '0', timeout=2, what='the key to stop the run')
        latency = self.d.execute_script('return window.qv27KeyLatency')
        run = self.d.execute_script('return window.qv27LastRun')
        rate = run['steps'] / (run['ms'] / 1000.0)
        print('\nspeed 0 in Chromium: %.0f steps/s, a key stopped the run %.1f ms after it '
              'came' % (rate, latency), file=sys.stderr)
        self.assertLess(latency, 50.0)
        self.assertGreater(run['steps'], 0)
        # The run added 1 at every turn: X counts the turns the loop made.
        self.assertGreater(self.state()['Y'], 0)


# Cyrillic a page in English may show: the face's own legends and the calculator's words, as
# the face prints them (the mode, the error word, the switches' marks, key names).
FACE_WORDS = re.compile(r'ЕГГОГ|АВТ|ПРГ|ГРД|Вкл|\bР\b|\bГ\b|[«"][^»"]*[»"]|'
                        r'[А-ЯЁа-яё/]*[→←↑↔][А-ЯЁа-яё]*|С/П|В/О|ВП|СХ|БП|ПП|ШГ|КИП|КП|Кx|ИП')


def russian_left(text):
    """The Cyrillic words of a text once the face's legends are taken out."""
    return re.findall(r'[А-ЯЁа-яё]{2,}', FACE_WORDS.sub(' ', text))


VISIBLE_TEXT = """
    const out = [];
    for (const el of document.querySelectorAll('body *')) {
      for (const a of ['aria-label', 'title', 'placeholder'])
        if (el.hasAttribute(a)) out.push(el.getAttribute(a));
    }
    for (const t of document.querySelectorAll('[role=tabpanel]')) t.hidden = false;
    out.push(document.body.innerText);
    return out.join('\\n');"""


class EnglishPageTest(PageTest):
    """The same page in a browser that prefers English."""
    LANG = 'en-US'

    # The Russian page's own checks are about its Russian texts; here the English ones.
    for name in [n for n in dir(PageTest) if n.startswith('test_')]:
        locals()[name] = None
    del name

    def test_every_text_in_english(self):
        self.open()
        d = self.d
        self.assertEqual(d.execute_script('return document.documentElement.lang'), 'en')
        tabs = [t.text for t in d.find_elements(By.CSS_SELECTOR, '[role=tab]')]
        self.assertEqual(tabs, ['Memory', 'Program', 'Settings', 'Help'])
        self.assertEqual(d.find_element(By.ID, 'power').accessible_name, 'Power switch Вкл')
        self.assertEqual(d.find_element(By.ID, 'language').get_attribute('value'), 'en')
        # The keys keep the names the face prints.
        keys = d.find_elements(By.CSS_SELECTOR, '#keys button')
        self.assertEqual([k.accessible_name for k in keys], KEY_NAMES)
        self.wait(lambda: d.find_elements(By.CSS_SELECTOR, '#examples li'), what='examples')
        self.tab('options')
        d.save_screenshot(os.path.join(SHOTS, 'page-english-settings.png'))
        self.tab('memory')
        d.save_screenshot(os.path.join(SHOTS, 'page-english.png'))
        # The examples' list shows their English descriptions once the site has them.
        if not os.path.isdir(os.path.join(SITE, 'examples', 'en')):
            d.execute_script('document.getElementById("examples").remove()')
        self.assertEqual(russian_left(d.execute_script(VISIBLE_TEXT)), [])

    def test_the_cores_texts_in_english(self):
        self.open()
        self.press('5', 'ВП', '5', '/−/')
        self.assertEqual(self.d.find_element(By.ID, 'indicator').get_attribute('aria-label'),
                         '5 times 10 to the power minus 5')
        self.tab('program')
        self.d.find_element(By.ID, 'paste').send_keys('00. П→X 0\n01. F x²\n02. Z\n')
        self.d.find_element(By.ID, 'import-listing').click()
        msg = self.d.find_element(By.ID, 'file-message').text
        self.assertTrue(msg.startswith('Line 3, column 5: found “Z”, expected '), msg)
        self.assertEqual(russian_left(msg), [])
        self.d.execute_script('qv27.importListing(arguments[0])', '00. С/П\n')
        self.press('С/П')
        self.wait(lambda: self.running() == '0', what='the run to end')
        self.assertRegex(self.d.execute_script('return qv27.runInfo()'),
                         r'^Stop: R/S, steps: 1, \d+\.\d\d ms$')

    def test_help_in_english(self):
        if not os.path.isfile(os.path.join(SITE, 'qv27.en.hlp')):
            self.skipTest('no English help file in the site')
        self.open()
        self.tab('help')
        self.wait(lambda: self.d.find_element(By.ID, 'help-text').text, what='help')
        shown = self.d.find_element(By.ID, 'help-text').get_attribute('textContent')
        self.assertEqual(russian_left(shown), [])
        self.wait(lambda: self.key('В↑').get_attribute('title'), what='tooltips')
        self.assertEqual(russian_left(self.key('В↑').get_attribute('title')), [])

    def test_the_setting_overrides_the_browser_and_is_kept(self):
        self.open()
        d = self.d
        d.execute_script('qv27.importListing(arguments[0])', LOOP)
        language = d.find_element(By.ID, 'language')
        options = [o.get_attribute('value') for o in language.find_elements(By.TAG_NAME, 'option')]
        self.assertEqual(options, ['ru', 'en'])
        d.execute_script('const s = document.getElementById("language"); s.value = "ru";'
                         's.dispatchEvent(new Event("change"));')
        self.wait(lambda: d.execute_script('return document.documentElement.lang') == 'ru' and
                  d.execute_script('return document.body.dataset.ready') == '1', what='Russian')
        self.assertEqual(d.find_element(By.ID, 'tab-help').text, 'Справка')
        self.assertEqual(d.execute_script('return qv27.state().Prog.slice(0, 2)'), [0x01, 0x10],
                         'the machine is kept across the change')
        # Kept in the page's storage, not in the program: the next visit is Russian too.
        self.open(fresh=False)
        self.assertEqual(d.find_element(By.ID, 'tab-help').text, 'Справка')
        self.assertEqual(d.execute_script('return localStorage.getItem("qv27.language")'), 'ru')


if __name__ == '__main__':
    if not SITE or not os.path.isfile(os.path.join(SITE, 'index.html')):
        sys.exit('usage: page_test.py SITE_DIR [SCREENSHOT_DIR]')
    unittest.main(argv=[sys.argv[0], '-v'])
