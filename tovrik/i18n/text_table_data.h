#pragma once

// Layout of the compiled text tables. The build generates the data (translations_data.cpp) from
// the files under tovrik/i18n/texts/; everything here is read-only and shared by all tables.

#include "tovrik/i18n/app_locale.h"

#include <QtGlobal>

#include <cstddef>
#include <string_view>

namespace tovrik::i18n_detail {

using KeyId = quint16;

// The kinds of named arguments (see tovrik/i18n/README.md).
enum class ArgKind : quint8 { number, text, value, builder, span, numberBuilder };

struct ArgInfo {
    const char *name;
    ArgKind kind;
};

// One key of the table, the same in every language.
struct KeyInfo {
    const char *path;     // full key path, e.g. "importCsv.columns.name"
    quint16 argOffset;    // first of its arguments in TextSchema::args
    quint8 argCount;      // 0 for a plain text
    bool rich;            // answers a RichText
    qint16 pluralSlot;    // index into LanguageTexts::plurals, or -1
    qint8 pluralArg;      // index of the argument `n` among the key's arguments, or -1
    bool markerAccessor;  // its accessor answers the template with "$name" markers
};

struct TextSchema {
    const KeyInfo *keys;
    std::size_t keyCount;
    const ArgInfo *args;
    const KeyId *sortedKeys; // key ids in byte order of their paths, for the lookup
};

// The forms of a counted text; an empty form is one the text does not give.
struct PluralTexts {
    std::u16string_view zero, one, few, other;
};

// The texts of one language, indexed by key id. A plain key's entry is its text, a key with
// parameters its template (the `other` form for a counted text).
struct LanguageTexts {
    AppLocale::Value locale;
    const std::u16string_view *texts;
    const PluralTexts *plurals;
};

// Defined by the generated data.
const TextSchema &textSchema();
const LanguageTexts &englishTexts();
const LanguageTexts &czechTexts();

} // namespace tovrik::i18n_detail
