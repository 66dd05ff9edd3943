/*
 * Picks the texts that describe how the pieces of an item are identified and composes them into
 * one styled span. Any type other than shared gets the unique texts. The plain functions read the
 * translations they are given. richSubtitle returns a builder instead: it receives the scheme
 * later and stores its texts as localised callbacks, so neither colours nor language are fixed
 * when it is called.
 */
#include "tovrik/presentation/extensions/item_multiple_identification_type_x.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

using namespace tovrik_ui;

QString ItemMultipleIdentificationTypeX::title(ItemInstancesType type, const Translations &t)
{
    return type == ItemInstancesType::shared ? t.identificationShared() : t.identificationUnique();
}

QString ItemMultipleIdentificationTypeX::subtitle(ItemInstancesType type, const Translations &t)
{
    return type == ItemInstancesType::shared ? t.identificationSharedDescription() : t.identificationUniqueDescription();
}

QString ItemMultipleIdentificationTypeX::example(ItemInstancesType type, const Translations &t)
{
    return type == ItemInstancesType::shared ? t.identificationSharedExample() : t.identificationUniqueExample();
}

namespace {

// The example without the word that introduces it in the table, so that it is introduced once.
QString exampleBody(ItemInstancesType type, const Translations &t)
{
    const QString example = ItemMultipleIdentificationTypeX::example(type, t);
    const QString word = t.example() + QLatin1Char(':');
    // With the word "Example", the text "example: Books" becomes "Books", as case is ignored. A
    // text without that prefix is returned whole, so a translation worded differently loses
    // nothing.
    if (!example.startsWith(word, Qt::CaseInsensitive))
        return example;
    return example.mid(word.size()).trimmed();
}

} // namespace

TextSpanBuilder ItemMultipleIdentificationTypeX::richSubtitle(ItemInstancesType type, TextStyleBuilder style)
{
    // The style builder is moved into the lambda, so the result does not depend on this call's
    // arguments staying alive.
    return [type, style = std::move(style)](const CustomColorScheme &s) {
        const TextStyle base = style(s);
        TextStyle bold = base;
        bold.weight = 700;
        // Line separators: the kit's text layout breaks lines there (it does not at "\n").
        const QString blankLine(2, QChar::LineSeparator);
        return TextSpan{
            .text = localised([type, blankLine](const Translations &t) { return subtitle(type, t) + blankLine; }),
            .style = base,
            .children = {TextSpan{.text = localised([](const Translations &t) { return t.example() + QStringLiteral(": "); }), .style = bold, .children = {}},
                         TextSpan{.text = localised([type](const Translations &t) { return exampleBody(type, t); }), .style = std::nullopt, .children = {}}},
        };
    };
}

} // namespace tovrik
