#!/usr/bin/env python3
"""Checks that the text-table generator refuses broken data files with a clear reason, and
generates the accessors of a sound one. Usage: generator_test.py path/to/generate_translations.py"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = None

SOUND = {
    'plain': {'en': 'Plain', 'cs': 'Prostý'},
    'delete': {'en': 'Delete', 'cs': 'Smazat'},
    'resendIn': {'args': {'seconds': 'number'}, 'en': 'Resend in {seconds}s', 'cs': 'Odeslat znovu za {seconds}s'},
    'itemsCount': {'args': {'n': 'number'}, 'en': {'one': '{n} item', 'other': '{n} items'},
                   'cs': {'one': '{n} položka', 'few': '{n} položky', 'other': '{n} položek'}},
    'page': {'args': {'n': 'number'}, 'en': {'one': 'page', 'other': 'pages'},
             'cs': {'one': 'stránka', 'few': 'stránky', 'other': 'stránek'}},
    'rowsFound': {'args': {'count': 'number'}, 'pluralBy': 'count', 'en': {'other': '{count} rows found'},
                  'cs': {'one': 'Nalezen {count} řádek', 'other': 'Nalezeno {count} řádků'}},
    'printed': {'args': {'count': 'number', 'items': 'number'},
                'en': 'Printed {count} ({items} {items|one:item|other:items})',
                'cs': 'Vytištěno {count} ({items} {items|one:položka|few:položky|other:položek})'},
    'everyPiece': {'args': {'bold': 'builder', 'export': 'builder'}, 'en': 'Each {bold:piece} {export:x}',
                   'cs': 'Každý {bold:kus} {export:x}'},
    'error.bleScanFailed.title': {'en': 'Scan Failed', 'cs': 'Vyhledávání selhalo'},
    'error.bleScanFailed.description': {'en': 'Failed.', 'cs': 'Selhalo.'},
    'screenshot.homePantry.items.jam.name': {'en': 'Jam', 'cs': 'Džem'},
}


def run(files, *extra):
    with tempfile.TemporaryDirectory() as folder:
        texts = os.path.join(folder, 'texts')
        os.mkdir(texts)
        for name, content in files.items():
            with open(os.path.join(texts, name), 'w', encoding='utf-8') as f:
                f.write(content if isinstance(content, str) else json.dumps(content, ensure_ascii=False))
        out = os.path.join(folder, 'out')
        result = subprocess.run([sys.executable, GENERATOR, '--texts', texts, '--out', out, *extra],
                                capture_output=True, text=True)
        header = ''
        path = os.path.join(out, 'tovrik', 'i18n', 'translations.h')
        if os.path.exists(path):
            with open(path, encoding='utf-8') as f:
                header = f.read()
        return result, header


class GeneratorTest(unittest.TestCase):
    def test_sound_files_give_one_accessor_per_key(self):
        result, header = run({'a.json': SOUND})
        self.assertEqual(result.returncode, 0, result.stderr)
        for declaration in ('QString plain() const;',
                            'QString delete_() const;',
                            'QString resendIn(qint64 seconds) const;',
                            'QString itemsCount(double n) const;',
                            'QString rowsFound(double count) const;',
                            'QString printed(qint64 count, qint64 items) const;',
                            'RichText everyPiece(const RunBuilder &bold, const RunBuilder &export_) const;',
                            'const TranslationsErrorMember &bleScanFailed() const;',
                            'const TranslationsErrorEn &error() const;'):
            self.assertIn(declaration, header)
        self.assertNotIn('screenshot', header)

    def test_broken_files_fail_with_the_reason(self):
        cases = [
            ({'a.json': {'k': {'en': 'Text'}}}, '"k": has no Czech text ("cs")'),
            ({'a.json': {'k': {'en': ' ', 'cs': 'Text'}}}, '"k": the English text is empty'),
            ({'a.json': {'k': {'en': 'A', 'cs': 'B'}}, 'b.json': {'k': {'en': 'A', 'cs': 'B'}}}, 'also defined in a.json'),
            ({'a.json': '{"k": {"en": "A", "cs": "B"}, "k": {"en": "A", "cs": "B"}}'}, '"k" appears twice'),
            ({'a.json': {'k': {'en': 'A {x}', 'cs': 'B'}}}, 'has a placeholder but the key has no "args"'),
            ({'a.json': {'k': {'args': {'count': 'number'}, 'en': '{count} rows', 'cs': '{n} řádků'}}},
             'placeholder "n" is not an argument'),
            ({'a.json': {'k': {'args': {'count': 'number'}, 'en': '{count} rows', 'cs': 'řádky'}}},
             'the Czech text does not use the arguments [\'count\']'),
            ({'a.json': {'k': {'args': {'b': 'builder'}, 'en': 'A {b}', 'cs': 'B {b}'}}}, 'not builder'),
            ({'a.json': {'k': {'args': {'n': 'number'}, 'en': {'one': 'a'}, 'cs': {'other': 'b'}}}},
             'English has no "other" form'),
            ({'a.json': {'k': {'args': {'n': 'number'}, 'en': {'few': 'a', 'other': 'b'}, 'cs': {'other': 'b'}}}},
             "English has forms ['few']"),
            ({'a.json': {'k': {'args': {'n': 'number'}, 'en': 'A {n', 'cs': 'B {n}'}}}, 'a "{" without its "}"'),
            ({'a.json': {'k': {'args': {'count': 'value'}, 'pluralBy': 'count', 'en': {'other': '{count}'},
                               'cs': {'other': '{count}'}}}}, 'needs the argument "count" of kind "number"'),
            ({'a.json': {'k': {'args': {'count': 'number'}, 'pluralBy': 'count', 'en': '{count}', 'cs': '{count}'}}},
             '"pluralBy" is for counted texts'),
            ({'a.json': {'k': {'args': {'n': 'number'}, 'en': '{n|one:a|other:b}', 'cs': '{n|one:a|few:b}'}}},
             '"{n|...}" has no "other" form'),
            ({'a.json': {'k': {'args': {'n': 'number'}, 'en': '{n|few:a|other:b}', 'cs': '{n|other:b}'}}},
             "\"{n|...}\" has forms ['few']"),
            ({'a.json': {'k': {'args': {'n': 'text'}, 'en': '{n|other:b}', 'cs': '{n|other:b}'}}},
             'needs a number argument, not text'),
            ({'a.json': {'k': {'args': {'n': 'number'}, 'en': '{n|other}', 'cs': '{n|other:b}'}}},
             'a malformed plural choice'),
            ({'a.json': {'Bad_key': {'en': 'A', 'cs': 'B'}}}, 'lower-camel-case'),
            ({'a.json': {'a': {'en': 'A', 'cs': 'B'}, 'a.b': {'en': 'A', 'cs': 'B'}}}, 'cannot also be a group'),
            ({'a.json': {'other.key': {'en': 'A', 'cs': 'B'}}}, '"other" is not a group of the tables'),
            ({'a.json': {'error.x.summary': {'en': 'A', 'cs': 'B'}}}, 'exactly "title" and "description"'),
            ({'a.json': {'appLocale': {'en': 'A', 'cs': 'B'}}}, 'member of the generated class'),
            ({'a.json': '{"k": '}, 'not readable as JSON'),
        ]
        for files, reason in cases:
            with self.subTest(reason=reason):
                result, _ = run(files)
                self.assertEqual(result.returncode, 1)
                self.assertIn(reason, result.stderr)


if __name__ == '__main__':
    GENERATOR = sys.argv.pop(1)
    unittest.main()
