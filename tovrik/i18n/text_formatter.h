#pragma once

// Formatting of the compiled texts: plain texts, texts with named arguments, counted texts and
// rich texts. The generated accessors and the key-path lookup both go through here, so a method
// and its lookup form always answer the same.

#include "tovrik/i18n/rich_text.h"
#include "tovrik/i18n/text_table_data.h"
#include "tovrik/i18n/text_value.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

namespace tovrik::i18n_detail {

// One argument as a generated accessor passes it, in the key's argument order.
struct Arg {
    Arg(QVariant v) : value(std::move(v)) {}
    Arg(const RunBuilder &b) : builder(&b) {}
    Arg(const NumberRunBuilder &b) : numberBuilder(&b) {}
    Arg(const TextRun &s) : span(&s) {}

    QVariant value; // number, text and value arguments
    const RunBuilder *builder = nullptr;
    const NumberRunBuilder *numberBuilder = nullptr;
    const TextRun *span = nullptr;
};

// The text of a plain key, without copying it.
QString plainText(const LanguageTexts &texts, KeyId key);

// The template of a key with parameters with each placeholder written as "$name".
QString markerText(const LanguageTexts &texts, KeyId key);

QString formatText(const LanguageTexts &texts, KeyId key, std::initializer_list<Arg> args);
RichText formatRich(const LanguageTexts &texts, KeyId key, std::initializer_list<Arg> args);

// The lookup value of a key: its text, or a function of its named arguments bound to `texts`.
TextValue lookupValue(const LanguageTexts &texts, KeyId key);

// The key with this exact path, or -1.
int findKey(const QString &path);

// A number in decimal digits: whole numbers without a fraction, others in their shortest form.
QString writeNumber(double n);

} // namespace tovrik::i18n_detail
