#!/usr/bin/python3
"""The catalogues of every shipped language are complete, and no text a user sees is outside
a catalogue:

  * translations/qv27_<code>.ts: every message translated (no "unfinished", none empty) and,
    with LUPDATE given, holding exactly the texts the window's code has today;
  * no Cyrillic string literal in the window's code (ui/, calculator/, app/) outside tr(),
    QCoreApplication::translate() or QT_TR_NOOP() but the face's own legends;
  * web/site/texts.<code>.json: the same names as the Russian one, none empty;
  * every language has its help file (data/qv27.<code>.hlp; Russian's is data/qv27.hlp).

    catalogue_check.py SOURCE_DIR [LUPDATE]
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
LUPDATE = sys.argv[2] if len(sys.argv) > 2 else None
CODE_DIRS = ['ui', 'calculator', 'app']
# What the face prints, which every language shows as it is: the angle switch's marks.
FACE_LEGENDS = {'Р', 'ГРД', 'Г'}
CYRILLIC = re.compile('[\u0400-\u04FF]')


def ts_files():
    return sorted(glob.glob(os.path.join(SOURCE, 'translations', 'qv27_*.ts')))


def messages(path):
    """(context, source, translation element) of every message of a .ts file."""
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for m in context.iter('message'):
            yield name, m.findtext('source'), m.find('translation')


def strip_comments(code):
    """The code with its comments blanked, string literals kept."""
    out, i, n = [], 0, len(code)
    while i < n:
        if code.startswith('//', i):
            j = code.find('\n', i)
            i = n if j < 0 else j
        elif code.startswith('/*', i):
            j = code.find('*/', i + 2)
            i = n if j < 0 else j + 2
        elif code[i] in '"\'':
            q, j = code[i], i + 1
            while j < n and code[j] != q:
                j += 2 if code[j] == '\\' else 1
            out.append(code[i:j + 1])
            i = j + 1
        else:
            out.append(code[i])
            i += 1
    return ''.join(out)


# A literal (with the literals it is joined to) as a catalogue's key.
WRAPPED = re.compile(r'(?:\btr|QCoreApplication::translate\(\s*"\w+"\s*,|\bQT_TR_NOOP|'
                     r'\bQT_TRANSLATE_NOOP\(\s*"\w+"\s*,)\s*\(?\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)\)')
LITERAL = re.compile(r'(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"')


def literals_outside_catalogues(path):
    with open(path, encoding='utf-8') as f:
        code = strip_comments(f.read())
    code = WRAPPED.sub(lambda m: '""', code)
    found = []
    for m in LITERAL.finditer(code):
        text = m.group(0)
        body = text[text.index('"') + 1:-1]
        if CYRILLIC.search(body) and body not in FACE_LEGENDS:
            found.append(body)
    return found


class Catalogues(unittest.TestCase):
    def test_every_window_message_is_translated(self):
        self.assertTrue(ts_files(), 'no translations/qv27_<code>.ts')
        for path in ts_files():
            for context, source, tr in messages(path):
                where = '%s: %s «%s»' % (os.path.basename(path), context, source)
                self.assertIsNotNone(tr, where)
                self.assertNotIn(tr.get('type'), ('unfinished', 'vanished', 'obsolete'), where)
                self.assertTrue((tr.text or '').strip(), where + ' has an empty translation')
                # Arguments %1, %2 ... kept.
                self.assertEqual(sorted(re.findall(r'%\d', source)),
                                 sorted(re.findall(r'%\d', tr.text)), where)

    def test_no_text_outside_a_catalogue(self):
        outside = {}
        for d in CODE_DIRS:
            for path in glob.glob(os.path.join(SOURCE, d, '*.cpp')) + \
                    glob.glob(os.path.join(SOURCE, d, '*.h')):
                found = literals_outside_catalogues(path)
                if found:
                    outside[os.path.relpath(path, SOURCE)] = found
        self.assertEqual(outside, {}, 'texts a user sees outside tr()')

    def test_the_translations_hold_the_texts_of_the_code(self):
        if not LUPDATE:
            self.skipTest('no lupdate given')
        with tempfile.TemporaryDirectory() as tmp:
            fresh = os.path.join(tmp, 'fresh.ts')
            subprocess.run([LUPDATE, '-silent', '-locations', 'none', '-source-language', 'ru_RU',
                            *[os.path.join(SOURCE, d) for d in CODE_DIRS], '-ts', fresh],
                           check=True)
            want = {(c, s) for c, s, _ in messages(fresh)}
        for path in ts_files():
            have = {(c, s) for c, s, _ in messages(path)}
            self.assertEqual(sorted(want - have), [], os.path.basename(path) + ' lacks these')
            self.assertEqual(sorted(have - want), [], os.path.basename(path) + ' has old texts')

    def test_the_pages_texts_are_complete(self):
        def keys(d, prefix=''):
            out = {}
            for k, v in d.items():
                if isinstance(v, dict):
                    out.update(keys(v, prefix + k + '/'))
                else:
                    out[prefix + k] = v
            return out
        site = os.path.join(SOURCE, 'web', 'site')
        def read(path):
            with open(path, encoding='utf-8') as f:
                return keys(json.load(f))
        russian = read(os.path.join(site, 'texts.ru.json'))
        files = glob.glob(os.path.join(site, 'texts.*.json'))
        self.assertGreater(len(files), 1)
        for path in files:
            texts = read(path)
            self.assertEqual(sorted(texts), sorted(russian), os.path.basename(path))
            for k, v in texts.items():
                where = '%s: %s' % (os.path.basename(path), k)
                if isinstance(russian[k], list):  # a help section's lines: the same layout
                    self.assertIsInstance(v, list, where)
                    self.assertEqual([bool(line) for line in v],
                                     [bool(line) for line in russian[k]], where)
                else:
                    self.assertIsInstance(v, str, where)
                    self.assertTrue(v, where + ' is empty')

    def test_every_language_has_its_help_file(self):
        codes = {re.match(r'qv27_(\w+)\.ts$', os.path.basename(p)).group(1) for p in ts_files()}
        codes |= {re.match(r'texts\.(\w+)\.json$', os.path.basename(p)).group(1)
                  for p in glob.glob(os.path.join(SOURCE, 'web', 'site', 'texts.*.json'))}
        for code in codes:
            name = 'qv27.hlp' if code == 'ru' else 'qv27.%s.hlp' % code
            self.assertTrue(os.path.isfile(os.path.join(SOURCE, 'data', name)), name)


class TheChecksCatchFaults(unittest.TestCase):
    """The literal scan on small pieces of code: it must see a text outside tr()."""

    def scan(self, code):
        with tempfile.NamedTemporaryFile('w', suffix='.cpp', delete=False, encoding='utf-8') as f:
            f.write(code)
        try:
            return literals_outside_catalogues(f.name)
        finally:
            os.unlink(f.name)

    def test_scan(self):
        self.assertEqual(self.scan('a->setText(QStringLiteral("Файл"));'), ['Файл'])
        self.assertEqual(self.scan('a->setText(tr("Файл"));'), [])
        self.assertEqual(self.scan('x = tr("Длинный "\n  "текст");'), [])
        self.assertEqual(self.scan('x = QCoreApplication::translate("msg", "Да");'), [])
        self.assertEqual(self.scan('f(QT_TR_NOOP("Шаг"), "Код");'), ['Код'])
        self.assertEqual(self.scan('// «Файл»\n/* "Файл" */ int a;'), [])
        self.assertEqual(self.scan('auto m = u"ГРД"; auto s = "Stop";'), [])


if __name__ == '__main__':
    if not SOURCE:
        sys.exit(__doc__)
    unittest.main(argv=[sys.argv[0], '-v'])
