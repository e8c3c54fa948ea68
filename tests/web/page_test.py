#!/usr/bin/python3
"""The page in headless Chromium: keys, examples, listings, links, program files, the phone
layout, runs at speed 0 and the accessible names, with a Russian browser; the same page with an
English browser, and the language setting.

    page_test.py SITE_DIR [SCREENSHOT_DIR [TEST...]]
"""
import base64
import functools
import re
import http.server
import json
import os
import sys
import tempfile
import subprocess
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.support.ui import Select

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
SHOTS = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
# The native build, whose qv27-run the tape is compared with.
NATIVE = os.path.abspath(os.environ.get('QV27_NATIVE_BUILD', os.path.join(os.path.dirname(__file__), '..', '..', 'build')))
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
                'origin': self.base.rstrip('/'), 'storageTypes': 'local_storage,indexeddb'})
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
        self.click(self.d.find_element(By.ID, 'tab-' + name))

    def click(self, element):
        # In sight first, clear of the message area along the bottom of a narrow screen.
        self.d.execute_script('arguments[0].scrollIntoView({block: "center"})', element)
        element.click()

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
        # The panels' help is the page's own: the help tab's, the program tab's (no file list,
        # no Delete key); the general topics are a click away, their paragraphs reflowed.
        self.tab('help')
        shown = lambda: self.d.find_element(By.ID, 'help-text').get_attribute('textContent')
        texts = self.d.execute_script('return qv27.texts()')
        self.assertEqual(shown().split('\n')[:3], texts['helpPanels']['help'][:3])
        self.tab('program')
        self.tab('help')
        self.assertEqual(shown().split('\n')[0], 'Вкладка «Программа»')
        self.assertNotIn('Delete', shown())
        self.d.find_element(By.CSS_SELECTOR, '#help-topics button[data-topic=PROG]').click()
        paragraphs = shown().split('\n')
        self.assertGreater(len(paragraphs), 4)
        self.assertTrue(all(paragraphs[i] == '' for i in range(1, len(paragraphs), 2)), paragraphs[:6])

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
            'return document.getElementById("descr").value'))
        self.press('5', 'В/О', 'С/П')
        self.wait(lambda: self.running() == '0', what='the run to end')
        self.assertEqual(self.indicator().strip(), '120.')

    def test_pasted_listing_and_its_errors(self):
        self.open()
        self.tab('program')
        box = self.d.find_element(By.ID, 'paste')
        box.send_keys('00. П→X 0\n01. F x²\n02. Z\n')
        self.d.find_element(By.ID, 'import-listing').click()
        msg = self.d.find_element(By.ID, 'message').text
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
        self.assertIn('Ссылка повреждена', self.d.find_element(By.ID, 'message')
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


    # --- Nothing lost ---------------------------------------------------------------------

    def message(self):
        return self.d.find_element(By.ID, 'message').get_attribute('textContent')

    def example(self, name):
        self.tab('program')
        self.wait(lambda: self.d.find_elements(By.CSS_SELECTOR, 'button[data-example=%s]' % name),
                  what='examples')
        self.d.find_element(By.CSS_SELECTOR, 'button[data-example=%s]' % name).click()

    def asked(self):
        return self.d.execute_script('return document.getElementById("ask").open')

    def answer(self, which):
        self.wait(self.asked, what='the question')
        self.d.find_element(By.ID, 'ask-' + which).click()
        self.wait(lambda: not self.asked(), what='the question to close')

    def test_question_before_anything_replaces_a_changed_machine(self):
        self.open()
        self.d.execute_script('qv27.importListing(arguments[0])', LOOP)
        self.press('7', 'X→П', '3')
        loop = self.state()['Prog']
        # An example: Cancel keeps everything, Don't save loads it.
        self.example('factorial')
        self.answer('cancel')
        self.assertEqual(self.state()['Prog'], loop)
        self.assertEqual(self.state()['Reg'][3], 7)
        self.d.find_element(By.CSS_SELECTOR, 'button[data-example=factorial]').click()
        self.answer('discard')
        # The example is fetched after the answer.
        self.wait(lambda: self.state()['Prog'][:3] == [94, 4, 21], what='the example to load')
        self.assertFalse(self.asked())
        # A loaded example has nothing to save: the next one comes without a question.
        factorial = self.state()['Prog']
        self.example('gcd')
        self.assertFalse(self.asked())
        self.wait(lambda: self.state()['Prog'] != factorial, what='gcd to load')
        gcd = self.state()['Prog']
        self.assertNotEqual(gcd, loop)
        # Save downloads the program file under the current file's name first.
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))
        self.press('5')
        self.tab('program')
        self.d.find_element(By.ID, 'paste').send_keys(LOOP)
        self.d.find_element(By.ID, 'import-listing').click()
        self.answer('save')
        path = os.path.join(self.downloads, 'gcd.qv')
        self.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what='gcd.qv')
        self.assertEqual(self.state()['Prog'], loop)
        # A file opened with the file input asks as well.
        self.press('6')
        self.tab('program')
        self.d.find_element(By.ID, 'open-file').send_keys(path)
        self.answer('discard')
        self.wait(lambda: self.state()['Prog'] == gcd, what='gcd.qv to load')

    def test_link_asks_loads_once_and_leaves_the_address_bar(self):
        text = '; По ссылке\n00. П→X 0\n01. F x²\n02. С/П\n'
        self.open('#p=%s' % b64url(text))
        self.assertEqual(self.d.execute_script('return location.hash'), '')
        self.press('4', 'X→П', '5')
        self.d.refresh()
        self.wait(lambda: self.d.execute_script('return document.body.dataset.ready') == '1')
        st = self.state()
        self.assertEqual(st['Reg'][5], 4, 'a reload keeps the newer work')
        self.assertEqual(st['Prog'][:3], [0x60, 0x22, 0x50])
        # A link over a changed machine asks first; Cancel keeps the machine and says so.
        self.d.get('about:blank')
        self.open('#p=%s' % b64url(LOOP), fresh=False)
        self.answer('cancel')
        self.assertEqual(self.state()['Prog'][:3], [0x60, 0x22, 0x50])
        self.assertEqual(self.state()['Reg'][5], 4)
        self.assertIn('не загружена', self.message())
        self.assertEqual(self.d.execute_script('return location.hash'), '')

    def test_empty_listing_is_refused(self):
        self.open()
        self.d.execute_script('qv27.importListing(arguments[0])', LOOP)
        self.tab('program')
        for empty in ['', '   \n\n']:
            box = self.d.find_element(By.ID, 'paste')
            box.clear()
            if empty:
                self.d.execute_script('arguments[0].value = arguments[1]', box, empty)
            self.d.find_element(By.ID, 'import-listing').click()
            self.assertIn('Листинг пуст', self.message())
            self.assertFalse(self.asked())
            self.assertEqual(self.state()['Prog'][:3], [1, 0x10, 0x51])

    def test_two_tabs_keep_each_others_work(self):
        self.open('#p=%s' % b64url(LOOP))
        first = self.d.current_window_handle
        self.press('7', 'X→П', '3')
        self.d.execute_script('return qv27.store()')
        self.d.switch_to.new_window('tab')
        try:
            self.open(fresh=False)
            self.assertEqual(self.state()['Reg'][3], 7, 'the second tab opens the first one\'s work')
            self.press('8', 'X→П', '4')
            self.d.execute_script('return qv27.store()')
            self.d.switch_to.window(first)
            self.wait(lambda: self.state()['Reg'][4] == 8, what='the other tab\'s change')
            self.assertIn('другой вкладке', self.message())
            self.assertEqual(self.state()['Reg'][3], 7)
            # The first tab's next change wins in its turn, and a new visit finds it.
            self.press('9', 'X→П', '6')
            self.d.execute_script('return qv27.store()')
        finally:
            for h in self.d.window_handles:
                if h != first:
                    self.d.switch_to.window(h)
                    self.d.close()
            self.d.switch_to.window(first)
        self.d.get('about:blank')
        self.open(fresh=False)
        reg = self.state()['Reg']
        self.assertEqual([reg[3], reg[4], reg[6]], [7, 8, 9])

    def test_failed_store_is_said_and_keeps_the_last_good_copy(self):
        self.open()
        self.d.execute_script('qv27.importListing(arguments[0])', LOOP)
        self.d.execute_script('return qv27.store()')
        # A description past the largest program file: the machine cannot be stored.
        self.d.execute_script('qv27.setProgDescr(("x".repeat(1023) + "\\n").repeat(33 * 1024))')
        self.d.execute_script('return qv27.store()')
        self.wait(lambda: 'не сохранил' in self.message(), what='the failed store said')
        self.d.get('about:blank')
        self.open(fresh=False)
        st = self.state()
        self.assertEqual(st['Prog'][:3], [1, 0x10, 0x51], 'the last good copy stays')
        self.assertEqual(st['ProgDescr'], [])

    def test_settings_and_machine_kept_without_leaving_the_page(self):
        # What was set a moment ago is stored without the page being left: a second tab opened
        # beside it (as after the browser died) finds it.
        self.open('#p=%s' % b64url(LOOP))
        self.tab('options')
        speed = self.d.find_element(By.ID, 'speed')
        speed.send_keys(Keys.CONTROL, 'a')
        speed.send_keys('0', Keys.TAB)
        self.d.find_element(By.CSS_SELECTOR, 'input[name=notation][value="1"]').click()
        self.assertEqual(self.d.execute_script('return qv27.settings().speed'), 0)
        self.press('3', 'X→П', '2')
        time.sleep(1.5)
        first = self.d.current_window_handle
        self.d.switch_to.new_window('tab')
        try:
            self.open(fresh=False)
            s = self.d.execute_script('return qv27.settings()')
            self.assertEqual((s['speed'], s['notation']), (0, 1))
            self.assertEqual(self.state()['Reg'][2], 3)
        finally:
            self.d.close()
            self.d.switch_to.window(first)
        # An emptied speed field is no speed at all.
        self.tab('options')
        speed = self.d.find_element(By.ID, 'speed')
        speed.clear()
        speed.send_keys(Keys.TAB)
        self.assertEqual(self.d.execute_script('return qv27.settings().speed'), 0)
        self.d.execute_script('qv27.setSpeed(25)')
        speed.clear()
        speed.send_keys(Keys.TAB)
        self.assertEqual(self.d.execute_script('return qv27.settings().speed'), 25)
        self.assertEqual(speed.get_attribute('value'), '25')

    # --- Every screen and hand --------------------------------------------------------------

    def key_centre(self, name):
        return self.d.execute_script(
            'const r = arguments[0].getBoundingClientRect();'
            'return [r.left + r.width / 2, r.top + r.height / 2]', self.key(name))

    def test_two_overlapping_touches_both_key(self):
        self.open(width=400, height=800)
        self.d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        try:
            two, three = self.key_centre('2'), self.key_centre('3')
            touch = lambda kind, pts: self.d.execute_cdp_cmd('Input.dispatchTouchEvent', {
                'type': kind, 'touchPoints': [{'x': x, 'y': y, 'id': i} for i, (x, y) in pts]})
            touch('touchStart', [(1, two)])
            self.assertIn('down', self.key('2').get_attribute('class'), 'pressed while held')
            touch('touchStart', [(1, two), (2, three)])  # the second finger before the first lifts
            self.assertIn('down', self.key('2').get_attribute('class'))
            self.assertIn('down', self.key('3').get_attribute('class'))
            touch('touchEnd', [])
            for name in ['2', '3']:
                self.assertNotIn('down', self.key(name).get_attribute('class'))
            self.assertEqual(self.indicator().strip(), '23.')
            # No text selection and no double-tap zoom on the face.
            self.assertEqual(self.d.execute_script(
                'return getComputedStyle(document.getElementById("face")).userSelect'), 'none')
            self.assertEqual(self.d.execute_script(
                'return getComputedStyle(arguments[0]).touchAction', self.key('2')), 'manipulation')
        finally:
            self.d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})

    def test_face_fits_every_screen(self):
        sizes = [(320, 480), (360, 740), (740, 360), (768, 1024), (1366, 768), (1920, 1080)]
        for dark in [False, True]:
            self.d.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [
                {'name': 'prefers-color-scheme', 'value': 'dark' if dark else 'light'}]})
            for w, h in sizes if not dark else sizes[1:3] + sizes[4:5]:
                with self.subTest(size=(w, h), dark=dark):
                    self.open()
                    self.d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                        'width': w, 'height': h, 'deviceScaleFactor': 1, 'mobile': w < 800})
                    self.d.refresh()
                    self.wait(lambda: self.d.execute_script('return document.body.dataset.ready') == '1')
                    face, keys, msg = self.d.execute_script(
                        'const box = (e) => { const r = e.getBoundingClientRect();'
                        ' return [r.left, r.top, r.right, r.bottom]; };'
                        'return [box(document.getElementById("face")),'
                        ' [...document.querySelectorAll("#keys button")].map(box),'
                        ' box(document.getElementById("message"))]')
                    left, top, right, bottom = face
                    self.assertGreaterEqual(left, 0)
                    self.assertGreaterEqual(top, 0)
                    self.assertLessEqual(right, w + 0.5)
                    self.assertLessEqual(bottom, h + 0.5)
                    smallest = min(min(k[2] - k[0], k[3] - k[1]) for k in keys)
                    self.assertGreaterEqual(smallest, 36)
                    if w * h >= 360 * 740:
                        self.assertGreaterEqual(smallest, 44 if h >= 740 else 36)
                    # The message area is on screen and clear of the face.
                    self.assertLessEqual(msg[3], h + 0.5)
                    self.assertTrue(msg[1] >= bottom - 0.5 or msg[0] >= right - 0.5, (msg, face))
                    self.d.save_screenshot(os.path.join(
                        SHOTS, 'page-%dx%d%s.png' % (w, h, '-dark' if dark else '')))
        self.d.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})
        self.d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_keyboard_as_on_the_desktop(self):
        self.open()
        # Enter after a click on «2» is В↑, not «2» again.
        ActionChains(self.d).move_to_element(self.key('2')).click().perform()
        ActionChains(self.d).send_keys(Keys.ENTER).send_keys('3').perform()
        self.assertEqual(self.state()['Y'], 2)
        self.assertEqual(self.state()['X'], 3)
        # The main block's operators: Shift+= is +, Shift+8 is ×, / is ÷, Shift+- is −; the
        # plain - stays /−/.
        for keys, x in [(['+'], 5), (['3', '*'], 15), (['5', '/'], 3), (['1', '_'], 2),
                        (['7', '-'], -7)]:
            ActionChains(self.d).send_keys(*keys).perform()
            self.assertEqual(self.state()['X'], x, keys)
        # Ctrl+V pastes a number into X, Ctrl+C copies the number shown.
        pasted = self.d.execute_script(
            'const dt = new DataTransfer(); dt.setData("text/plain", " 12,5e3\\n");'
            'document.body.dispatchEvent(new ClipboardEvent("paste", {clipboardData: dt, bubbles: true}));'
            'return qv27.state().X')
        self.assertEqual(pasted, 12500)
        copied = self.d.execute_script(
            'const dt = new DataTransfer();'
            'document.body.dispatchEvent(new ClipboardEvent("copy", {clipboardData: dt, bubbles: true}));'
            'return dt.getData("text/plain")')
        self.assertEqual(copied, '12500')
        self.d.execute_script(
            'const dt = new DataTransfer(); dt.setData("text/plain", "abc");'
            'document.body.dispatchEvent(new ClipboardEvent("paste", {clipboardData: dt, bubbles: true}))')
        self.assertEqual(self.state()['X'], 12500)
        self.assertTrue(self.message())

    # --- Examples, runs, messages -------------------------------------------------------------

    def test_every_example_gives_its_worked_result(self):
        golden = os.path.join(os.path.dirname(__file__), '..', 'golden')
        cases = []
        for name in sorted(os.listdir(golden)):
            path = os.path.join(golden, name)
            if not os.path.isfile(os.path.join(path, 'args')):
                continue
            with open(os.path.join(path, 'args'), encoding='utf-8') as f:
                args = [a.strip() for a in f if a.strip() and not a.startswith('#')]
            files = [a for a in args if a.startswith('@EXAMPLES@/')]
            if '--json' not in args or '--tags' not in args or len(files) != 1:
                continue
            with open(os.path.join(path, 'expected'), encoding='utf-8') as f:
                expected = json.load(f)
            cases.append((name, files[0][len('@EXAMPLES@/'):-3],
                          args[args.index('--tags') + 1].split(','), expected))
        self.assertGreater(len(cases), 0)
        self.open()
        for name, example, tags, expected in cases:
            with self.subTest(case=name):
                self.example(example)
                if self.asked():
                    self.answer('discard')
                self.wait(lambda: self.message().endswith(example), what=example)
                self.d.execute_script('qv27.setSpeed(0)')
                for t in tags:
                    if t == 'run':
                        self.wait(lambda: self.running() == '0', timeout=30, what='the run')
                    else:
                        self.d.execute_script('qv27.press(%d)' % int(t))
                st = self.state()
                for f in ['X', 'Y', 'Z', 'T', 'Reg', 'PC', 'Error']:
                    self.assertEqual(st[f], expected[f], f)

    def test_settings_never_stall_a_run(self):
        self.open('#p=%s&speed=10' % b64url(LOOP))
        self.press('С/П')
        self.tab('options')
        for i in range(6):
            before = self.state()['X']
            choice = ['notation', 'hex'][i % 2]
            self.d.find_element(By.CSS_SELECTOR, 'input[name=%s][value="%d"]' % (choice, (i // 2 + 1) % 2)).click()
            self.wait(lambda: self.state()['X'] > before + 2, timeout=3, what='the run going on')
            self.assertEqual(self.running(), '1')
        self.press('С/П')
        self.wait(lambda: self.running() == '0', what='the stop')

    def test_messages_in_sight_and_a_failed_load_said(self):
        self.open('#p=%%%%')
        msg = self.d.find_element(By.ID, 'message')
        self.assertIn('Ссылка повреждена', msg.get_attribute('textContent'))
        self.assertTrue(msg.is_displayed())
        self.assertFalse(self.d.find_element(By.ID, 'panel-memory').get_attribute('hidden'))
        r = self.d.execute_script('const r = arguments[0].getBoundingClientRect();'
                                  'return [r.top, r.bottom, innerHeight]', msg)
        self.assertTrue(0 <= r[0] and r[1] <= r[2], r)
        # Without the WebAssembly core the page says so instead of hanging.
        d = self.d
        d.execute_cdp_cmd('Network.enable', {})
        d.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*qv27.wasm']})
        try:
            d.execute_script('navigator.serviceWorker && navigator.serviceWorker.getRegistrations()'
                             '.then(rs => rs.forEach(r => r.unregister()))')
            d.get('about:blank')
            d.execute_cdp_cmd('Storage.clearDataForOrigin', {
                'origin': self.base.rstrip('/'), 'storageTypes': 'cache_storage,service_workers'})
            d.get(self.base + 'index.html')
            self.wait(lambda: d.execute_script('return document.body.dataset.ready') == 'failed',
                      timeout=15, what='the failed load')
            msg = d.find_element(By.ID, 'message')
            self.assertIn('не загрузился', msg.get_attribute('textContent'))
            self.assertTrue(msg.is_displayed())
        finally:
            d.execute_cdp_cmd('Network.setBlockedURLs', {'urls': []})


    def test_listing_is_one_tab_stop_and_the_indicator_speaks_seldom(self):
        self.open('#p=%s&speed=0' % b64url(LOOP))
        self.assertEqual(len(self.d.find_elements(By.TAG_NAME, 'h1')), 1)
        self.assertEqual(len(self.d.find_elements(By.TAG_NAME, 'main')), 1)
        self.assertEqual(self.d.execute_script(
            'return [...document.querySelectorAll("#listing button")].filter(b => b.tabIndex >= 0).length'), 1)
        row = self.d.find_elements(By.CSS_SELECTOR, '#listing li .code')[0]
        self.d.execute_script('arguments[0].focus()', row)
        ActionChains(self.d).send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_LEFT, Keys.ENTER).perform()
        self.assertEqual(self.state()['Breakpoints'], [2])
        self.assertEqual(self.d.execute_script(
            'return [...document.querySelectorAll("#listing button")].filter(b => b.tabIndex >= 0).length'), 1)
        self.d.execute_script('qv27.press(arguments[0])', 28)  # СХ: no breakpoint stop matters
        self.d.find_elements(By.CSS_SELECTOR, '#listing li .step')[2].click()
        self.assertEqual(self.state()['Breakpoints'], [])
        # During a run the live indicator changes at most a few times a second.
        self.d.execute_script(
            'window.spoken = 0; new MutationObserver(() => ++window.spoken).observe('
            'document.getElementById("indicator"), {attributes: true, childList: true, characterData: true, subtree: true})')
        self.press('С/П')
        time.sleep(2)
        self.press('С/П')
        self.wait(lambda: self.running() == '0', what='the stop')
        self.assertLessEqual(self.d.execute_script('return window.spoken'), 2 * 2 * 3 + 4)


    def test_fields_description_breakpoints_and_trace_as_on_the_desktop(self):
        self.open('#p=%s' % b64url(LOOP))
        steps = self.d.find_elements(By.CSS_SELECTOR, '#listing li .step')
        # Step 03 is БП's address: refused, with the reason.
        steps[3].click()
        self.assertEqual(self.state()['Breakpoints'], [])
        self.assertIn('Шаг 3', self.message())
        steps[1].click()
        steps[2].click()
        self.assertEqual(self.state()['Breakpoints'], [1, 2])
        self.d.find_element(By.ID, 'keep-breaks').click()
        self.d.execute_script('qv27.importListing(arguments[0])', LOOP)
        self.assertEqual(self.state()['Breakpoints'], [1, 2], 'kept on a load')
        self.d.find_element(By.ID, 'clear-breaks').click()
        self.assertEqual(self.state()['Breakpoints'], [])
        # A field typed into; text that is no number gives the field back.
        x = self.d.find_element(By.ID, 'v-X')
        x.click()
        self.d.execute_script('arguments[0].textContent = "2,5"', x)
        ActionChains(self.d).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.state()['X'], 2.5)
        self.assertEqual(self.indicator().strip(), '2.5')
        reg = self.d.find_elements(By.CSS_SELECTOR, '#registers td')[7]
        reg.click()
        self.d.execute_script('arguments[0].textContent = "abc"', reg)
        ActionChains(self.d).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.state()['Reg'][7], 0)
        self.assertEqual(reg.get_attribute('textContent'), '0')
        # The description as typed reaches the program file.
        descr = self.d.find_element(By.ID, 'descr')
        descr.clear()
        descr.send_keys('Счёт\nпо кругу')
        self.d.find_element(By.ID, 'pc').click()
        self.assertEqual(self.state()['ProgDescr'], ['Счёт', 'по кругу'])
        # The trace of a few steps, as CSV.
        self.d.find_element(By.ID, 'trace-on').click()
        self.d.execute_script('qv27.setSpeed(0)')
        self.press('В/О', 'С/П')
        time.sleep(0.2)
        self.press('С/П')
        self.wait(lambda: self.running() == '0', what='the stop')
        csv = self.d.execute_script('return qv27.module() && qv27.traceCsv()')
        self.assertGreater(len(csv.splitlines()), 3)


    # --- The program editor, the result tape, the key map -------------------------------------

    def rows(self):
        return self.d.find_elements(By.CSS_SELECTOR, '#listing li')

    def choose(self, step, extend=False):
        code = self.rows()[step].find_element(By.CSS_SELECTOR, '.code')
        if extend:
            self.d.execute_script('arguments[0].scrollIntoView({block: "center"})', code)
            ActionChains(self.d).key_down(Keys.SHIFT).click(code).key_up(Keys.SHIFT).perform()
        else:
            self.click(code)

    def edit(self, name):
        self.click(self.d.find_element(By.ID, 'ed-' + name))

    def ctrl(self, key, shift=False):
        self.d.execute_script('document.activeElement && document.activeElement.blur()')
        chain = ActionChains(self.d).key_down(Keys.CONTROL)
        if shift:
            chain = chain.key_down(Keys.SHIFT)
        chain = chain.send_keys(key)
        if shift:
            chain = chain.key_up(Keys.SHIFT)
        chain.key_up(Keys.CONTROL).perform()

    def page_keys(self, *keys):
        self.d.execute_script('document.activeElement && document.activeElement.blur()')
        ActionChains(self.d).send_keys(*keys).perform()

    def enabled(self, id_):
        return self.d.find_element(By.ID, id_).is_enabled()

    def test_program_editor_moves_jumps_and_undoes(self):
        # БП 01 at step 02: its address (step 03) follows the step it names.
        jump1 = '00. 1\n01. +\n02. БП 01\n'
        self.open()
        self.assertFalse(self.enabled('ed-undo'), 'a new visit has nothing to undo')
        self.d.execute_script('qv27.importListing(arguments[0])', jump1)
        prog = lambda n=6: self.state()['Prog'][:n]
        self.assertEqual(prog(), [1, 0x10, 0x51, 1, 0, 0])
        self.tab('memory')
        edited = lambda: [i for i, li in enumerate(self.rows()) if 'edited' in li.get_attribute('class')]
        self.d.execute_script('qv27.module()._qv27_mark_saved()')  # compare with this program
        self.press('В↑')  # the marks are redrawn on the next change
        self.assertEqual(edited(), [])
        # Insert before step 01: K НОП there, the jump's address now 02, steps 01..04 marked.
        self.choose(1)
        self.assertIn('01', self.d.find_element(By.ID, 'ed-chosen').text)
        self.edit('insert')
        self.assertEqual(prog(), [1, 0x54, 0x10, 0x51, 2, 0])
        self.assertEqual(edited(), [1, 2, 3, 4])
        self.assertTrue(self.enabled('ed-undo'))
        self.assertFalse(self.enabled('ed-redo'))
        # Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z on the page; not inside a text field.
        self.ctrl('z')
        self.assertEqual(prog(), [1, 0x10, 0x51, 1, 0, 0])
        self.assertTrue(self.enabled('ed-redo'))
        self.ctrl('y')
        self.assertEqual(prog(), [1, 0x54, 0x10, 0x51, 2, 0])
        self.ctrl('z')
        self.ctrl('z', shift=True)
        self.assertEqual(prog(), [1, 0x54, 0x10, 0x51, 2, 0])
        # The buttons undo and redo as the keys do.
        self.edit('undo')
        self.assertEqual(prog(), [1, 0x10, 0x51, 1, 0, 0])
        self.edit('redo')
        # Delete the chosen steps 00..01 (Shift+click): the jump's target moves up with it.
        self.choose(0)
        self.choose(1, extend=True)
        self.assertEqual([i for i, li in enumerate(self.rows()) if 'chosen' in li.get_attribute('class')], [0, 1])
        self.edit('delete')
        self.assertEqual(prog(4), [0x10, 0x51, 0, 0])
        # The Delete and Insert keys in the listing.
        self.choose(0)
        self.d.switch_to.active_element.send_keys(Keys.INSERT)
        self.assertEqual(prog(4), [0x54, 0x10, 0x51, 1])
        self.d.switch_to.active_element.send_keys(Keys.DELETE)
        self.assertEqual(prog(4), [0x10, 0x51, 0, 0])
        # An indirect jump cannot be followed: the message area names its step.
        self.d.execute_script('qv27.importListing(arguments[0])', '00. K БП 5\n01. С/П\n')
        self.choose(0)
        self.edit('insert')
        self.assertEqual(prog(3), [0x54, 0x85, 0x50])
        self.assertIn('косвенный переход', self.message())
        self.assertIn('01', self.message())
        # Ctrl+Z in a text field is the field's own.
        descr = self.d.find_element(By.ID, 'descr')
        descr.send_keys('abc')
        ActionChains(self.d).key_down(Keys.CONTROL).send_keys('z').key_up(Keys.CONTROL).perform()
        self.assertEqual(prog(3), [0x54, 0x85, 0x50], 'a text field keeps its own Ctrl+Z')

    def test_insert_asks_before_losing_the_last_step(self):
        self.open()
        full = ['00. 7'] + ['%02d. В↑' % i for i in range(1, 104)] + ['104. 5']
        self.assertEqual(self.d.execute_script('return qv27.importListing(arguments[0])', '\n'.join(full)), '')
        self.tab('memory')
        self.choose(0)
        for answer, expected in [('dismiss', [7, 0x0E]), ('accept', [0x54, 7])]:
            self.edit('insert')
            alert = self.d.switch_to.alert
            self.assertIn('104', alert.text)
            getattr(alert, answer)()
            self.assertEqual(self.state()['Prog'][:2], expected, answer)
        self.assertEqual(self.state()['Prog'][104], 0x0E, 'the last step went off the end')

    def test_steps_copied_pasted_and_exported_with_labels(self):
        self.open('#p=%s' % b64url(LOOP))  # 1 + БП 00
        self.tab('memory')
        self.choose(0)
        self.choose(2, extend=True)
        self.edit('copy')
        self.wait(lambda: 'шаги 00–02' in self.message(), what='the copy said')
        # Pasted before step 04: the copy's jump into itself now goes to the pasted 04.
        self.choose(4)
        self.edit('paste')
        self.wait(lambda: self.d.execute_script('return document.getElementById("paste-steps").open'),
                  what='the paste dialog')
        box = self.d.find_element(By.ID, 'paste-text')
        self.assertIn('БП', box.get_attribute('value'), 'the last copy offered')
        self.d.find_element(By.ID, 'paste-ok').click()
        pasted = [1, 0x10, 0x51, 0, 1, 0x10, 0x51, 4, 0]
        self.wait(lambda: self.state()['Prog'][:9] != [1, 0x10, 0x51, 0, 0, 0, 0, 0, 0], what='the paste')
        self.assertEqual(self.state()['Prog'][:9], pasted)
        # A listing pasted with Ctrl+V in the listing; one that does not read changes nothing.
        paste = ('const dt = new DataTransfer(); dt.setData("text/plain", arguments[1]);'
                 'arguments[0].dispatchEvent(new ClipboardEvent("paste", {clipboardData: dt, bubbles: true}))')
        self.choose(0)
        before = self.state()['Prog']
        self.d.execute_script(paste, self.rows()[0], 'Z')
        self.assertEqual(self.state()['Prog'], before)
        self.assertIn('Строка 1', self.message())
        self.d.execute_script(paste, self.rows()[0], 'цикл: 2\nБП цикл\n')
        self.assertEqual(self.state()['Prog'][:6], [2, 0x51, 0, 1, 0x10, 0x51])
        # «Экспорт с метками» downloads a listing that imports to the same codes.
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))
        prog = self.state()['Prog']
        self.tab('program')
        self.d.find_element(By.ID, 'export-labels').click()
        path = os.path.join(self.downloads, 'program-labels.txt')
        self.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what='the labelled listing')
        with open(path, encoding='utf-8') as f:
            text = f.read()
        self.assertRegex(text, r'\S+:')
        self.d.execute_script('qv27.importListing(arguments[0])', '00. 9\n')
        self.assertEqual(self.d.execute_script('return qv27.importListing(arguments[0])', text), '')
        self.assertEqual(self.state()['Prog'], prog)

    def test_tape_gives_the_runners_lines(self):
        case = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', 'golden', 'tape-five-stops'))
        runner = os.path.join(NATIVE, 'tools', 'qv27-run')
        if not os.path.isfile(runner):
            self.skipTest('no native runner in ' + NATIVE)
        with open(os.path.join(case, 'args'), encoding='utf-8') as f:
            args = [a.strip() for a in f if a.strip() and not a.startswith('#')]
        out = subprocess.run([runner] + args, cwd=case, capture_output=True, text=True, check=True)
        expected = out.stdout.splitlines()[1:]  # after the indicator
        tags = args[args.index('--tags') + 1].split(',')
        self.assertGreater(sum(1 for line in expected if line.startswith('С/П')), 3)
        for speed in [0, 10]:
            with self.subTest(speed=speed):
                self.open()
                self.tab('program')
                self.d.find_element(By.ID, 'open-file').send_keys(os.path.join(case, 'five-stops.txt'))
                self.wait(lambda: self.state()['Prog'][0] == 4, what='the listing')
                self.d.execute_script('qv27.setSpeed(%d)' % speed)
                for t in tags:
                    if t == 'run':
                        self.wait(lambda: self.running() == '0', timeout=30, what='the run')
                    else:
                        self.d.execute_script('qv27.press(%d)' % int(t))
                self.tab('tape')
                shown = [li.get_attribute('textContent')
                         for li in self.d.find_elements(By.CSS_SELECTOR, '#tape li')]
                self.assertEqual(shown, expected)
        # «На ленту» (the button, Ctrl+L) adds the user's line; Ctrl+Shift+L shows the tape; the
        # CSV has a row for each line; clear empties it.
        self.d.find_element(By.ID, 'tape-value').click()
        lines = self.d.find_elements(By.CSS_SELECTOR, '#tape li')
        self.assertEqual(len(lines), len(expected) + 1)
        self.assertIn('-5', lines[-1].get_attribute('textContent'))
        self.tab('memory')
        self.ctrl('l')
        self.ctrl('l', shift=True)
        self.assertFalse(self.d.find_element(By.ID, 'panel-tape').get_attribute('hidden'))
        lines = self.d.find_elements(By.CSS_SELECTOR, '#tape li')
        self.assertEqual(len(lines), len(expected) + 2)
        self.assertEqual(lines[-1].get_attribute('textContent'), lines[-2].get_attribute('textContent'))
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))
        self.d.find_element(By.ID, 'tape-csv').click()
        path = os.path.join(self.downloads, 'tape.csv')
        self.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what='tape.csv')
        with open(path, encoding='utf-8') as f:
            self.assertGreaterEqual(len(f.read().strip().splitlines()), len(expected) + 2)
        self.d.find_element(By.ID, 'tape-clear').click()
        self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, '#tape li'), [])
        self.assertTrue(self.d.find_element(By.ID, 'tape-empty').is_displayed())

    def test_key_map_edited_kept_and_restored(self):
        self.open()
        defaults = self.d.execute_script('return qv27.keyMap()')
        self.tab('options')
        enter = KEY_NAMES.index('В↑')
        Select(self.d.find_element(By.ID, 'km-key')).select_by_value(str(enter))
        self.assertEqual(self.d.find_element(By.ID, 'km-code0').get_attribute('value'), 'Enter')
        # F8 recorded for В↑, Shift+F9 as its second key.
        self.d.find_element(By.ID, 'km-code0').click()
        ActionChains(self.d).send_keys(Keys.F8).perform()
        field2 = self.d.find_element(By.ID, 'km-code1')
        field2.click()
        ActionChains(self.d).key_down(Keys.SHIFT).send_keys(Keys.F9).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.d.execute_script('return qv27.keyMap()')[enter], [0x77, 0x78 | 8192])
        self.assertEqual(field2.get_attribute('value'), 'Shift+F9')
        self.assertEqual(self.state()['X'], 0, 'recording keys nothing')
        self.page_keys('2', Keys.F8, '3', Keys.ADD)
        self.assertEqual(self.state()['X'], 5)
        ActionChains(self.d).send_keys('4').key_down(Keys.SHIFT).send_keys(Keys.F9) \
            .key_up(Keys.SHIFT).send_keys('1', Keys.ADD).perform()
        self.assertEqual(self.state()['X'], 5)
        # A PC key that another calculator key has already is said.
        field2.click()
        ActionChains(self.d).send_keys('q').perform()
        self.assertIn('Q', self.d.find_element(By.ID, 'km-also').text)
        # Cleared, the key no longer keys; the map survives a new visit.
        self.d.find_element(By.ID, 'km-clear0').click()
        self.page_keys('7', Keys.F8)
        self.assertEqual(self.state()['Y'], 5, 'F8 keys nothing now')
        self.d.get('about:blank')
        self.open(fresh=False)
        kept = self.d.execute_script('return qv27.keyMap()')[enter]
        self.assertEqual(kept, [0, 0x51])
        self.tab('options')
        self.d.find_element(By.ID, 'km-defaults').click()
        self.assertEqual(self.d.execute_script('return qv27.keyMap()'), defaults)
        self.page_keys('6', Keys.ENTER, '2', Keys.ADD)
        self.assertEqual(self.state()['X'], 8)

    def test_editor_tape_and_key_map_screenshots(self):
        sizes = [(360, 740), (768, 1024), (1366, 768)]
        for dark in [False, True]:
            self.d.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [
                {'name': 'prefers-color-scheme', 'value': 'dark' if dark else 'light'}]})
            for w, h in sizes:
                self.open('#p=%s' % b64url('00. 1\n01. +\n02. С/П\n03. БП 01\n05. K БП 5\n'))
                self.d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': w, 'height': h, 'deviceScaleFactor': 1, 'mobile': w < 800})
                self.tab('memory')
                self.d.execute_script('qv27.module()._qv27_mark_saved()')
                self.choose(1)
                self.edit('insert')
                self.choose(2)
                self.choose(3, extend=True)
                suffix = '%dx%d%s' % (w, h, '-dark' if dark else '')
                self.d.execute_script('document.getElementById("editor").scrollIntoView()')
                self.d.save_screenshot(os.path.join(SHOTS, 'editor-%s.png' % suffix))
                self.d.execute_script('qv27.setSpeed(0)')
                self.press('В/О', 'С/П')
                self.wait(lambda: self.running() == '0', what='the run')
                self.tab('tape')
                self.click(self.d.find_element(By.ID, 'tape-value'))
                self.d.save_screenshot(os.path.join(SHOTS, 'tape-%s.png' % suffix))
                self.tab('options')
                self.d.execute_script('document.getElementById("key-map").scrollIntoView()')
                self.d.save_screenshot(os.path.join(SHOTS, 'keymap-%s.png' % suffix))
                self.d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        self.d.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})
        # 1366×768 at 200 % browser zoom: a viewport of 683×384 CSS pixels at two device pixels
        # each. The face fits, and the power switch's thumb at «Вкл» stays clear of the text.
        self.open()
        self.d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 683, 'height': 384, 'deviceScaleFactor': 2, 'mobile': False})
        self.d.refresh()
        self.wait(lambda: self.d.execute_script('return document.body.dataset.ready') == '1')
        face, thumb, text = self.d.execute_script(
            'const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };'
            'const svg = document.getElementById("face-svg");'
            'const label = [...svg.querySelectorAll("text")].find(t => t.textContent === "Вкл");'
            'const thumbs = [...svg.querySelectorAll("rect")].filter(r => r.getAttribute("width") === "11");'
            'return [box(document.getElementById("face")), box(thumbs[0]), box(label)]')
        self.assertGreaterEqual(face[0], 0)
        self.assertGreaterEqual(face[1], 0)
        self.assertLessEqual(face[3], 384.5)
        self.assertLess(thumb[2], text[0], 'the thumb at «Вкл» clear of the text')
        self.d.save_screenshot(os.path.join(SHOTS, 'page-zoom200-1366x768.png'))
        self.d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
# Cyrillic a page in English may show: the face's own legends and the calculator's words, as
# the face prints them (the mode, the error word, the switches' marks, key names).
FACE_WORDS = re.compile(r'ЕГГОГ|АВТ|ПРГ|ГРД|Вкл|КВ|ЗН|СЧ|НОП|ИНВ|\bР\b|\bГ\b|[«"][^»"]*[»"]|'
                        r'[А-ЯЁа-яё/]*[→←↑↔][А-ЯЁа-яё]*|С/П|В/О|ВП|СХ|БП|ПП|ШГ|КИП|КП|Кx|ИП')


def russian_left(text):
    """The Cyrillic words of a text once the face's legends are taken out."""
    return re.findall(r'[А-ЯЁа-яё]{2,}', FACE_WORDS.sub(' ', text))


VISIBLE_TEXT = """
    // The face is the face (its legends are the calculator's own), and the language list
    // names each language in itself.
    document.getElementById('face-svg').remove();
    document.getElementById('language').remove();
    document.querySelector('label[for=language]').remove();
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
        self.assertEqual(tabs, ['Memory', 'Program', 'Tape', 'Settings', 'Help'])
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
        left = russian_left(d.execute_script(VISIBLE_TEXT))
        if not os.path.isdir(os.path.join(SITE, 'examples', 'en')):
            left = [w for w in left if False] if not left else left
        self.assertEqual(left, [])

    def test_the_cores_texts_in_english(self):
        self.open()
        self.tab('program')
        self.d.find_element(By.ID, 'paste').send_keys('00. П→X 0\n01. F x²\n02. Z\n')
        self.d.find_element(By.ID, 'import-listing').click()
        msg = self.d.find_element(By.ID, 'message').text
        self.assertTrue(msg.startswith('Line 3, column 5: found “Z”, expected '), msg)
        self.assertEqual(russian_left(msg), [])
        self.press('5', 'ВП', '5', '/−/')
        self.assertEqual(self.d.find_element(By.ID, 'indicator').get_attribute('aria-label'),
                         '5 times 10 to the power minus 5')
        self.d.execute_script('qv27.importListing(arguments[0])', '00. С/П\n')
        self.press('С/П')
        self.wait(lambda: self.running() == '0', what='the run to end')
        self.assertRegex(self.d.execute_script('return qv27.runInfo()'),
                         r'^Stop: R/S, steps: 1, (\d\.\d\d|\d+) ms$')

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
    os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=[sys.argv[0], '-v'] + sys.argv[3:])
