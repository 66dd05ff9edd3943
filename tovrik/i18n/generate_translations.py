#!/usr/bin/env python3
"""Generates the C++ text tables from the data files under tovrik/i18n/texts/.

Run by the build (see i18n.cmake); stdlib only. Usage:
    generate_translations.py --texts DIR --out DIR    check the files and write the C++ sources
    generate_translations.py --texts DIR --check      only check the files

Data format
-----------
Every *.json file under texts/ is one object (UTF-8). Each member maps a key path to its texts in
both languages, "en" and "cs". A key path is one or more lower-camel-case names joined with "."
(at most five); the names are the accessors of the generated tables. Every key appears in exactly
one file, in both languages, and no text is empty.

Plain text:
    "itemSearchPlaceholder": { "en": "Search items...", "cs": "Hledat položky..." }
  A plain text holds no "{" or "}"; write "{{" or "}}" for a literal brace.

Text with named arguments: "args" lists the arguments in the order of the accessor's parameters,
each with its kind; the texts are templates:
    "resendIn": { "args": { "seconds": "number" },
                  "en": "Resend in {seconds}s", "cs": "Odeslat znovu za {seconds}s" }
  Kinds and what the accessor takes:
    number         a whole number (qint64), written in decimal digits; the `n` of a counted text
                   is a double
    text           a QString, put in unchanged
    value          any value (TextArg: a number in decimal digits, a text unchanged)
    builder        a RunBuilder: called with a text, answers one styled run (rich texts only)
    numberBuilder  a NumberRunBuilder: called with a number, answers one styled run (rich texts only)
    span           a TextRun the caller made (rich texts only)
  Placeholders:
    {x}            argument x (a number, text or value; a span puts in its run)
    {b:words}      the run that builder b makes from "words" (everything up to the closing brace)
    {b(x)}         the run that number builder b makes from the number argument x
    {x|one:w1|few:w2|other:w3}
                   the words of the plural form that the number argument x takes (see below);
                   the words hold no "|", "{" or "}" and may be empty
    {{ and }}      literal braces
  Every argument appears in the texts of both languages (the counting argument of a counted text
  may be absent), and both languages use the same arguments.

Counted text (plural forms): each language gives an object of forms instead of one template,
chosen by the number argument `n` with the rule of that language:
    "itemsCount": { "args": { "n": "number" },
                    "en": { "one": "{n} item", "other": "{n} items" },
                    "cs": { "one": "{n} položka", "few": "{n} položky", "other": "{n} položek" } }
  English forms: zero (n = 0), one (n = 1), other. Czech forms: zero, one, few (2 <= n <= 4,
  fractions included), other. "other" is always given; a form not given falls back to "other".
  "pluralBy": "count" chooses the forms by another number argument than `n`. A second number in
  the same text agrees through an inline choice ({items|one:položka|few:položky|other:položek}),
  which follows the same rule and the same fallback to "other".

Rich text: a text with at least one builder, numberBuilder or span argument. Its accessor answers
a RichText: the literal stretches become constant runs, each builder or span placeholder one
styled run, in template order.

"plainAccessor": true (texts with arguments only): the accessor takes no arguments and answers the
template with each placeholder written as "$name" (screens that put a styled list in its place);
the key-path lookup still answers a function of the arguments.

Generated C++ (namespace tovrik)
--------------------------------
- `Translations` (English, the common type) and `TranslationsCs` (Czech), one accessor per
  top-level key; `error()`, `bulkInsert()`, `importCsv()` answer groups made on first access and
  kept, with their sub-groups made the same way. Group types are named Translations + the path in
  upper camel case + En (`TranslationsBulkInsertExamplesItemsEn`); each group reads its table's
  language. Each kind under `error` answers a `TranslationsErrorMember` (an ErrorMessage).
- Keys under `screenshot` have no accessors; they are reached through the key-path lookup only.
- An accessor or parameter whose name is a C++ keyword or a macro gets a trailing underscore:
  `delete` becomes `delete_()`.
- Texts live in static arrays per language indexed by key id; a table points at its language's
  arrays, so making one costs one small object.
"""

import argparse
import json
import os
import re
import sys

LANGUAGES = ('en', 'cs')
LANGUAGE_NAMES = {'en': 'English', 'cs': 'Czech'}
ARG_KINDS = ('number', 'text', 'value', 'builder', 'span', 'numberBuilder')
RICH_KINDS = {'builder', 'span', 'numberBuilder'}
PLURAL_FORMS = {'en': ('zero', 'one', 'other'), 'cs': ('zero', 'one', 'few', 'other')}
GROUP_ROOTS = ('error', 'bulkInsert', 'importCsv')
LOOKUP_ONLY_ROOTS = ('screenshot',)
MAX_SEGMENTS = 5
MAX_ARGS = 16
NAME = re.compile(r'[a-z][A-Za-z0-9]*\Z')

# Names that cannot be C++ identifiers here: keywords, alternative tokens, and macros that Qt or
# the C library define.
CPP_RESERVED = set('''
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
operator or or_eq private protected public register reinterpret_cast requires return short signed
sizeof static static_assert static_cast struct switch template this thread_local throw true try
typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
emit signals slots foreach forever assert errno offsetof setjmp linux unix stdin stdout stderr
major minor makedev
'''.split())
# Members of the generated classes that are not keys.
CLASS_MEMBERS = {'appLocale'}

HEADER_NOTE = '// Generated from tovrik/i18n/texts/*.json by tovrik/i18n/generate_translations.py. Do not edit.\n'


class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append(f'{where}: {message}')


def cpp_name(name):
    return name + '_' if name in CPP_RESERVED else name


def upper_first(name):
    return name[0].upper() + name[1:]


# --- reading and checking -------------------------------------------------------------------

class Entry:
    def __init__(self, path, source):
        self.path = path
        self.source = source
        self.args = []            # [(name, kind)]
        self.texts = {}           # language -> template, or {form: template} for a counted text
        self.plural = False
        self.plural_by = None     # the argument that chooses the form of a counted text
        self.rich = False
        self.marker = False

    @property
    def segments(self):
        return self.path.split('.')


def parse_template(text):
    """Splits a template into ('text', s) and placeholders ('value', name) / ('builder', name,
    words) / ('numberBuilder', name, argument) / ('plural', name, {form: words}). Raises
    ValueError for a malformed template."""
    parts = []
    literal = []
    i = 0
    while i < len(text):
        c = text[i]
        if c in '{}' and text[i + 1:i + 2] == c:
            literal.append(c)
            i += 2
            continue
        if c == '}':
            raise ValueError('a "}" without its "{" (write "}}" for a brace)')
        if c == '{':
            close = text.find('}', i + 1)
            if close < 0:
                raise ValueError('a "{" without its "}" (write "{{" for a brace)')
            body = text[i + 1:close]
            if '{' in body:
                raise ValueError(f'a "{{" inside the placeholder "{{{body}}}"')
            m = re.fullmatch(r'([A-Za-z][A-Za-z0-9]*)(?::(.*)|\(([A-Za-z][A-Za-z0-9]*)\)|\|(.*))?', body, re.S)
            if not m:
                raise ValueError(f'a malformed placeholder "{{{body}}}"')
            if literal:
                parts.append(('text', ''.join(literal)))
                literal = []
            if m.group(2) is not None:
                parts.append(('builder', m.group(1), m.group(2)))
            elif m.group(3) is not None:
                parts.append(('numberBuilder', m.group(1), m.group(3)))
            elif m.group(4) is not None:
                parts.append(('plural', m.group(1), parse_choice(body, m.group(4))))
            else:
                parts.append(('value', m.group(1)))
            i = close + 1
            continue
        literal.append(c)
        i += 1
    if literal:
        parts.append(('text', ''.join(literal)))
    return parts


def parse_choice(body, choice):
    """The forms of an inline plural choice "one:words|few:words|other:words"."""
    forms = {}
    for option in choice.split('|'):
        form, colon, words = option.partition(':')
        if not colon or not NAME.match(form):
            raise ValueError(f'a malformed plural choice "{{{body}}}" (write {{x|one:words|other:words}})')
        if form in forms:
            raise ValueError(f'the form "{form}" appears twice in "{{{body}}}"')
        forms[form] = words
    return forms


def unescape_plain(text):
    return text.replace('{{', '{').replace('}}', '}')


def load_file(path, problems):
    def no_duplicates(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                problems.add(os.path.basename(path), f'"{key}" appears twice')
            seen[key] = value
        return seen
    try:
        with open(path, encoding='utf-8') as f:
            data = json.load(f, object_pairs_hook=no_duplicates)
    except (OSError, ValueError) as e:
        problems.add(os.path.basename(path), f'not readable as JSON: {e}')
        return {}
    if not isinstance(data, dict):
        problems.add(os.path.basename(path), 'must hold one JSON object')
        return {}
    return data


def check_text(where, language, text, problems):
    if not isinstance(text, str):
        problems.add(where, f'the {LANGUAGE_NAMES[language]} text must be a string')
        return False
    if not text.strip():
        problems.add(where, f'the {LANGUAGE_NAMES[language]} text is empty')
        return False
    return True


def check_entry(entry, value, problems):
    where = f'{entry.source}: "{entry.path}"'
    if not isinstance(value, dict):
        problems.add(where, 'must map to an object with "en" and "cs"')
        return False
    unknown = set(value) - {'en', 'cs', 'args', 'plainAccessor', 'pluralBy'}
    if unknown:
        problems.add(where, f'unknown fields {sorted(unknown)}')
    for language in LANGUAGES:
        if language not in value:
            problems.add(where, f'has no {LANGUAGE_NAMES[language]} text ("{language}")')
    if any(language not in value for language in LANGUAGES):
        return False

    args = value.get('args')
    if args is None:
        for field in ('plainAccessor', 'pluralBy'):
            if field in value:
                problems.add(where, f'"{field}" needs "args"')
        ok = True
        for language in LANGUAGES:
            text = value[language]
            if not check_text(where, language, text, problems):
                ok = False
                continue
            try:
                parts = parse_template(text)
            except ValueError as e:
                problems.add(where, f'{LANGUAGE_NAMES[language]} text: {e}')
                ok = False
                continue
            if any(part[0] != 'text' for part in parts):
                problems.add(where, f'the {LANGUAGE_NAMES[language]} text has a placeholder but the key has no "args" '
                             '(write "{{" and "}}" for literal braces)')
                ok = False
                continue
            entry.texts[language] = unescape_plain(text)
        return ok

    if not isinstance(args, dict) or not args:
        problems.add(where, '"args" must be a non-empty object of argument names and kinds')
        return False
    ok = True
    for name, kind in args.items():
        if not NAME.match(name):
            problems.add(where, f'argument name "{name}" is not a lower-camel-case name')
            ok = False
        if kind not in ARG_KINDS:
            problems.add(where, f'argument "{name}" has unknown kind "{kind}" (one of {", ".join(ARG_KINDS)})')
            ok = False
    if len(args) > MAX_ARGS:
        problems.add(where, f'more than {MAX_ARGS} arguments')
        ok = False
    if not ok:
        return False
    entry.args = list(args.items())
    kinds = dict(args)
    entry.rich = any(kind in RICH_KINDS for kind in kinds.values())
    entry.marker = value.get('plainAccessor', False) is True
    if 'plainAccessor' in value and not isinstance(value['plainAccessor'], bool):
        problems.add(where, '"plainAccessor" must be true or false')
        ok = False

    plural_flags = {isinstance(value[language], dict) for language in LANGUAGES}
    if len(plural_flags) != 1:
        problems.add(where, 'one language gives plural forms and the other does not')
        return False
    entry.plural = plural_flags.pop()
    if 'pluralBy' in value and not entry.plural:
        problems.add(where, '"pluralBy" is for counted texts (plural forms) only')
        ok = False
    entry.plural_by = value.get('pluralBy', 'n') if entry.plural else None
    if entry.plural and kinds.get(entry.plural_by) != 'number':
        problems.add(where, f'a counted text needs the argument "{entry.plural_by}" of kind "number"')
        ok = False
    if entry.marker and (entry.rich or entry.plural):
        problems.add(where, '"plainAccessor" is for texts with values only')
        ok = False

    used = {}
    for language in LANGUAGES:
        value_of_language = value[language]
        if entry.plural:
            forms = value_of_language
            allowed = PLURAL_FORMS[language]
            bad = [form for form in forms if form not in allowed]
            if bad:
                problems.add(where, f'{LANGUAGE_NAMES[language]} has forms {bad}; allowed: {", ".join(allowed)}')
                ok = False
            if 'other' not in forms:
                problems.add(where, f'{LANGUAGE_NAMES[language]} has no "other" form')
                ok = False
            templates = [(f'{LANGUAGE_NAMES[language]} "{form}" form', forms[form]) for form in allowed if form in forms]
        else:
            templates = [(f'{LANGUAGE_NAMES[language]} text', value_of_language)]
        names = set()
        for label, template in templates:
            if not check_text(where, language, template, problems):
                ok = False
                continue
            try:
                parts = parse_template(template)
            except ValueError as e:
                problems.add(where, f'{label}: {e}')
                ok = False
                continue
            for part in parts:
                form, name = part[0], part[1] if len(part) > 1 else None
                if form == 'text':
                    continue
                names.add(name)
                kind = kinds.get(name)
                if kind is None:
                    problems.add(where, f'{label}: placeholder "{name}" is not an argument')
                    ok = False
                elif form == 'value' and kind not in ('number', 'text', 'value', 'span'):
                    problems.add(where, f'{label}: "{{{name}}}" needs an argument of kind number, text, value or span, '
                                 f'not {kind} (a builder is written {{{name}:words}})')
                    ok = False
                elif form == 'builder' and kind != 'builder':
                    problems.add(where, f'{label}: "{{{name}:...}}" needs a builder argument, not {kind}')
                    ok = False
                elif form == 'plural':
                    if kind != 'number':
                        problems.add(where, f'{label}: "{{{name}|...}}" needs a number argument, not {kind}')
                        ok = False
                    allowed_forms = PLURAL_FORMS[language]
                    bad = [f for f in part[2] if f not in allowed_forms]
                    if bad:
                        problems.add(where, f'{label}: "{{{name}|...}}" has forms {bad}; allowed: {", ".join(allowed_forms)}')
                        ok = False
                    if 'other' not in part[2]:
                        problems.add(where, f'{label}: "{{{name}|...}}" has no "other" form')
                        ok = False
                    if entry.marker:
                        problems.add(where, f'{label}: "plainAccessor" texts cannot choose words by a number')
                        ok = False
                elif form == 'numberBuilder':
                    if kind != 'numberBuilder':
                        problems.add(where, f'{label}: "{{{name}(...)}}" needs a numberBuilder argument, not {kind}')
                        ok = False
                    if kinds.get(part[2]) != 'number':
                        problems.add(where, f'{label}: "{{{name}({part[2]})}}" needs a number argument "{part[2]}"')
                        ok = False
        used[language] = names
        entry.texts[language] = dict(value_of_language) if entry.plural else value_of_language
    if not ok:
        return False
    for language in LANGUAGES:
        unused = [name for name, _ in entry.args if name not in used[language] and name != entry.plural_by]
        if unused:
            problems.add(where, f'the {LANGUAGE_NAMES[language]} text does not use the arguments {unused}')
            ok = False
    if used['en'] != used['cs']:
        problems.add(where, f'English and Czech use different arguments: {sorted(used["en"])} and {sorted(used["cs"])}')
        ok = False
    return ok


def read_texts(texts_dir, problems):
    files = sorted(f for f in os.listdir(texts_dir) if f.endswith('.json'))
    if not files:
        problems.add(texts_dir, 'holds no *.json text files')
    entries = []
    owner = {}
    for name in files:
        data = load_file(os.path.join(texts_dir, name), problems)
        for path, value in data.items():
            entry = Entry(path, name)
            where = f'{name}: "{path}"'
            segments = path.split('.')
            if not all(NAME.match(s) for s in segments):
                problems.add(where, 'a key is lower-camel-case names (letters and digits) joined with "."')
                continue
            if len(segments) > MAX_SEGMENTS:
                problems.add(where, f'more than {MAX_SEGMENTS} segments')
                continue
            if path in owner:
                problems.add(where, f'also defined in {owner[path]}')
                continue
            owner[path] = name
            if check_entry(entry, value, problems):
                entries.append(entry)
    return entries


class Group:
    def __init__(self, path):
        self.path = path          # '' for the table itself
        self.leaves = []          # entries, in order
        self.groups = {}          # name -> Group, in order

    @property
    def type_name(self):
        return 'Translations' + ''.join(upper_first(s) for s in self.path.split('.')) + 'En'

    @property
    def member_name(self):
        return self.path.split('.')[-1]


def build_tree(entries, problems):
    root = Group('')
    leaf_paths = {e.path for e in entries}
    for entry in entries:
        segments = entry.segments
        for i in range(1, len(segments)):
            prefix = '.'.join(segments[:i])
            if prefix in leaf_paths:
                problems.add(f'{entry.source}: "{entry.path}"', f'"{prefix}" is a text and cannot also be a group')
        if len(segments) == 1:
            root.leaves.append(entry)
            continue
        if segments[0] in LOOKUP_ONLY_ROOTS:
            continue
        if segments[0] not in GROUP_ROOTS:
            problems.add(f'{entry.source}: "{entry.path}"',
                         f'"{segments[0]}" is not a group of the tables ({", ".join(GROUP_ROOTS + LOOKUP_ONLY_ROOTS)})')
            continue
        group = root
        for i in range(1, len(segments)):
            name = segments[i - 1]
            group = group.groups.setdefault(name, Group('.'.join(segments[:i])))
        group.leaves.append(entry)

    error = root.groups.get('error')
    if error is not None:
        for leaf in error.leaves:
            problems.add(f'{leaf.source}: "{leaf.path}"', 'keys under "error" are error.<kind>.title and error.<kind>.description')
        for kind in error.groups.values():
            names = [leaf.segments[-1] for leaf in kind.leaves]
            where = f'"{kind.path}"'
            if kind.groups or sorted(names) != ['description', 'title']:
                problems.add(where, 'an error kind has exactly "title" and "description" (no sub-groups)')
            if any(leaf.args for leaf in kind.leaves):
                problems.add(where, 'error titles and descriptions are plain texts')

    def check_names(group):
        seen = {}
        reserved = CLASS_MEMBERS
        for name in [leaf.segments[-1] for leaf in group.leaves] + list(group.groups):
            if name in reserved:
                problems.add(f'"{group.path or name}"', f'"{name}" is a member of the generated class; choose another key name')
            accessor = cpp_name(name)
            if accessor in seen:
                problems.add(f'"{group.path or name}"', f'two keys give the accessor "{accessor}"')
            seen[accessor] = name
        for sub in group.groups.values():
            check_names(sub)

    check_names(root)
    return root


# --- C++ output -----------------------------------------------------------------------------

def cpp_u16(text):
    out = ['u"']
    for ch in text:
        code = ord(ch)
        if ch == '"':
            out.append('\\"')
        elif ch == '\\':
            out.append('\\\\')
        elif ch == '\n':
            out.append('\\n')
        elif ch == '\t':
            out.append('\\t')
        elif code < 0x20 or code == 0x7f:
            out.append('\\%03o' % code)
        elif code < 0x7f:
            out.append(ch)
        elif code <= 0xffff:
            out.append('\\u%04x' % code)
        else:
            out.append('\\U%08x' % code)
    out.append('"')
    return ''.join(out)


def u16_view(text):
    if text is None:
        return '{}'
    return '{%s, %d}' % (cpp_u16(text), len(text.encode('utf-16-le')) // 2)


def param_type(entry, name, kind):
    if kind == 'number':
        return 'double' if name == entry.plural_by else 'qint64'
    return {'text': 'const QString &', 'value': 'const TextArg &', 'builder': 'const RunBuilder &',
            'numberBuilder': 'const NumberRunBuilder &', 'span': 'const TextRun &'}[kind]


def arg_expression(entry, name, kind):
    var = cpp_name(name)
    if kind == 'number':
        return f'QVariant({var})' if name == entry.plural_by else f'QVariant(qlonglong({var}))'
    if kind == 'text':
        return f'QVariant({var})'
    if kind == 'value':
        return f'{var}.value()'
    return var


def parameter_list(entry):
    if entry.marker:
        return ''
    parts = []
    for name, kind in entry.args:
        t = param_type(entry, name, kind)
        parts.append(f'{t}{"" if t.endswith("&") else " "}{cpp_name(name)}')
    return ', '.join(parts)


def return_type(entry):
    return 'RichText' if entry.rich else 'QString'


def accessor_body(entry, key_id):
    if entry.marker:
        return f'return i18n_detail::markerText(*m_texts, {key_id});'
    if not entry.args:
        return f'return i18n_detail::plainText(*m_texts, {key_id});'
    function = 'formatRich' if entry.rich else 'formatText'
    args = ', '.join(arg_expression(entry, name, kind) for name, kind in entry.args)
    return f'return i18n_detail::{function}(*m_texts, {key_id}, {{{args}}});'


def groups_leaf_first(group):
    # The kinds under "error" are members of the error group, not groups of their own.
    if group.path != 'error':
        for sub in group.groups.values():
            yield from groups_leaf_first(sub)
    if group.path:
        yield group


def generate(entries, root):
    key_ids = {entry.path: i for i, entry in enumerate(entries)}
    header = [HEADER_NOTE, '#pragma once\n',
              '#include "tovrik/i18n/rich_text.h"',
              '#include "tovrik/i18n/text_arg.h"',
              '#include "tovrik/i18n/translations_base.h"\n',
              '#include <QString>\n',
              '#include <array>',
              '#include <memory>\n',
              'namespace tovrik {\n',
              'class Translations;\n']
    source = [HEADER_NOTE, '#include "tovrik/i18n/translations.h"\n',
              '#include "tovrik/i18n/text_formatter.h"\n',
              'namespace tovrik {\n']

    def declare_accessors(group, lines):
        for leaf in group.leaves:
            lines.append(f'    {return_type(leaf)} {cpp_name(leaf.segments[-1])}({parameter_list(leaf)}) const;')

    def define_accessors(group, cls, lines):
        for leaf in group.leaves:
            lines.append(f'{return_type(leaf)} {cls}::{cpp_name(leaf.segments[-1])}({parameter_list(leaf)}) const\n'
                         f'{{\n    {accessor_body(leaf, key_ids[leaf.path])}\n}}\n')

    def declare_subgroups(group, lines):
        for name, sub in group.groups.items():
            lines.append(f'    const {sub.type_name} &{cpp_name(name)}() const;')

    def define_subgroups(group, cls, lines):
        for name, sub in group.groups.items():
            field = f'm_group_{name}'
            lines.append(f'const {sub.type_name} &{cls}::{cpp_name(name)}() const\n{{\n'
                         f'    if (!{field})\n        {field} = std::make_unique<{sub.type_name}>(*m_root, *m_texts);\n'
                         f'    return *{field};\n}}\n')

    def subgroup_fields(group, lines):
        for name, sub in group.groups.items():
            lines.append(f'    mutable std::unique_ptr<{sub.type_name}> m_group_{name};')

    for group in groups_leaf_first(root):
        cls = group.type_name
        is_error = group.path == 'error'
        header.append(f'// The group "{group.path}" of a text table, in the table\'s language.')
        header.append(f'class {cls} {{\npublic:')
        header.append(f'    {cls}(const Translations &root, const i18n_detail::LanguageTexts &texts);')
        header.append(f'    ~{cls}();')
        header.append(f'    {cls}(const {cls} &) = delete;')
        header.append(f'    {cls} &operator=(const {cls} &) = delete;\n')
        source.append(f'{cls}::{cls}(const Translations &root, const i18n_detail::LanguageTexts &texts)\n'
                      f'    : m_root(&root), m_texts(&texts)\n{{\n}}\n')
        source.append(f'{cls}::~{cls}() = default;\n')
        if is_error:
            for index, (name, kind) in enumerate(group.groups.items()):
                header.append(f'    const TranslationsErrorMember &{cpp_name(name)}() const;')
                title = key_ids[f'{kind.path}.title']
                description = key_ids[f'{kind.path}.description']
                source.append(f'const TranslationsErrorMember &{cls}::{cpp_name(name)}() const\n{{\n'
                              f'    return member_at({index}, {title}, {description});\n}}\n')
            header.append('\nprivate:')
            header.append('    const TranslationsErrorMember &member_at(std::size_t index, i18n_detail::KeyId title, '
                          'i18n_detail::KeyId description) const;\n')
            header.append('    const Translations *m_root;')
            header.append('    const i18n_detail::LanguageTexts *m_texts;')
            header.append(f'    mutable std::array<std::unique_ptr<TranslationsErrorMember>, {len(group.groups)}> m_members;')
            source.append(f'const TranslationsErrorMember &{cls}::member_at(std::size_t index, i18n_detail::KeyId title, '
                          'i18n_detail::KeyId description) const\n{\n'
                          '    if (!m_members[index])\n'
                          '        m_members[index] = std::make_unique<TranslationsErrorMember>(*m_root, *m_texts, title, description);\n'
                          '    return *m_members[index];\n}\n')
        else:
            declare_accessors(group, header)
            declare_subgroups(group, header)
            define_accessors(group, cls, source)
            define_subgroups(group, cls, source)
            header.append('\nprivate:')
            header.append('    const Translations *m_root;')
            header.append('    const i18n_detail::LanguageTexts *m_texts;')
            subgroup_fields(group, header)
        header.append('};\n')

    header.append('// A text table: one accessor per key, in its language. This is the English table and the\n'
                  '// common type of both tables; the Czech table (TranslationsCs) is accepted wherever a\n'
                  '// Translations is expected. Tables come from AppLocale::build / buildSync.')
    header.append('class Translations : public TranslationsBase {\npublic:')
    header.append('    Translations();')
    header.append('    ~Translations() override;\n')
    declare_accessors(root, header)
    header.append('')
    declare_subgroups(root, header)
    header.append('\nprotected:')
    header.append('    explicit Translations(const i18n_detail::LanguageTexts &texts);\n')
    header.append('private:')
    header.append('    const Translations *m_root = this;')
    subgroup_fields(root, header)
    header.append('};\n')
    header.append('// The Czech table. Made by AppLocale once the Czech texts are loaded.')
    header.append('class TranslationsCs final : public Translations {\npublic:')
    header.append('    ~TranslationsCs() override;\n')
    header.append('private:')
    header.append('    friend class AppLocale;')
    header.append('    TranslationsCs();')
    header.append('};\n')
    header.append('} // namespace tovrik')

    source.append('Translations::Translations() : TranslationsBase(i18n_detail::englishTexts())\n{\n}\n')
    source.append('Translations::Translations(const i18n_detail::LanguageTexts &texts) : TranslationsBase(texts)\n{\n}\n')
    source.append('Translations::~Translations() = default;\n')
    define_accessors(root, 'Translations', source)
    define_subgroups(root, 'Translations', source)
    source.append('TranslationsCs::TranslationsCs() : Translations(i18n_detail::czechTexts())\n{\n}\n')
    source.append('TranslationsCs::~TranslationsCs() = default;\n')
    source.append('} // namespace tovrik')

    return '\n'.join(header) + '\n', '\n'.join(source) + '\n', generate_data(entries)


def generate_data(entries):
    args = []
    keys = []
    plural_index = {}
    for entry in entries:
        offset = len(args)
        args.extend(entry.args)
        slot = -1
        if entry.plural:
            slot = len(plural_index)
            plural_index[entry.path] = slot
        plural_arg = [name for name, _ in entry.args].index(entry.plural_by) if entry.plural else -1
        keys.append('    {"%s", %d, %d, %s, %d, %d, %s},' % (
            entry.path, offset, len(entry.args), 'true' if entry.rich else 'false', slot, plural_arg,
            'true' if entry.marker else 'false'))
    sorted_ids = sorted(range(len(entries)), key=lambda i: entries[i].path.encode('ascii'))

    lines = [HEADER_NOTE, '#include "tovrik/i18n/text_table_data.h"\n', 'namespace tovrik::i18n_detail {\n',
             'namespace {\n']
    lines.append('constexpr ArgInfo kArgs[] = {')
    lines += ['    {"%s", ArgKind::%s},' % (name, kind) for name, kind in args] or ['    {"", ArgKind::value},']
    lines.append('};\n')
    lines.append(f'constexpr KeyInfo kKeys[{len(entries)}] = {{')
    lines += keys
    lines.append('};\n')
    lines.append(f'constexpr KeyId kSortedKeys[{len(entries)}] = {{')
    for i in range(0, len(sorted_ids), 16):
        lines.append('    ' + ', '.join(str(k) for k in sorted_ids[i:i + 16]) + ',')
    lines.append('};\n')
    for language, name in (('en', 'English'), ('cs', 'Czech')):
        lines.append(f'constexpr std::u16string_view k{name}[{len(entries)}] = {{')
        for entry in entries:
            text = entry.texts[language]
            lines.append(f'    {u16_view(text["other"] if entry.plural else text)},')
        lines.append('};\n')
        lines.append(f'constexpr PluralTexts k{name}Plurals[] = {{')
        plural_entries = [e for e in entries if e.plural]
        for entry in plural_entries:
            forms = entry.texts[language]
            lines.append('    {%s},' % ', '.join(u16_view(forms.get(form)) for form in ('zero', 'one', 'few', 'other')))
        if not plural_entries:
            lines.append('    {},')
        lines.append('};\n')
    lines.append(f'constexpr TextSchema kSchema{{kKeys, {len(entries)}, kArgs, kSortedKeys}};')
    lines.append('constexpr LanguageTexts kEnglishTexts{AppLocale::en, kEnglish, kEnglishPlurals};')
    lines.append('constexpr LanguageTexts kCzechTexts{AppLocale::cs, kCzech, kCzechPlurals};\n')
    lines.append('} // namespace\n')
    lines.append('const TextSchema &textSchema()\n{\n    return kSchema;\n}\n')
    lines.append('const LanguageTexts &englishTexts()\n{\n    return kEnglishTexts;\n}\n')
    lines.append('const LanguageTexts &czechTexts()\n{\n    return kCzechTexts;\n}\n')
    lines.append('} // namespace tovrik::i18n_detail')
    return '\n'.join(lines) + '\n'


def write_if_changed(path, content):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == content:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(content)


def main():
    parser = argparse.ArgumentParser(description='Checks the text files and generates the C++ text tables.')
    parser.add_argument('--texts', required=True, help='folder of the *.json text files')
    parser.add_argument('--out', help='folder that receives tovrik/i18n/translations.{h,cpp} and translations_data.cpp')
    parser.add_argument('--check', action='store_true', help='only check the text files')
    options = parser.parse_args()
    if not options.check and not options.out:
        parser.error('--out is required unless --check is given')

    problems = Problems()
    entries = read_texts(options.texts, problems)
    root = build_tree(entries, problems)
    if len(entries) > 0xffff:
        problems.add(options.texts, 'more keys than a table can index')
    if problems.items:
        print(f'error: the text tables in {options.texts} have {len(problems.items)} problem(s):', file=sys.stderr)
        for item in problems.items:
            print(f'  {item}', file=sys.stderr)
        return 1
    if options.check:
        print(f'{len(entries)} keys checked')
        return 0
    header, source, data = generate(entries, root)
    out = os.path.join(options.out, 'tovrik', 'i18n')
    write_if_changed(os.path.join(out, 'translations.h'), header)
    write_if_changed(os.path.join(out, 'translations.cpp'), source)
    write_if_changed(os.path.join(out, 'translations_data.cpp'), data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
