/*
 * Renders compiled templates as plain strings or as rich texts. Generated accessors pass their
 * arguments by position to formatText or formatRich, while formatByName turns a map of named
 * arguments into the same positional array. Both routes meet in formatTextWith and formatRichWith,
 * which pick the template, walk it piece by piece and fill each placeholder from the array. An
 * argument's index in the schema is thus also its index in that array, and the two orders must
 * agree.
 */
#include "tovrik/i18n/text_formatter.h"

#include "tovrik/i18n/plural_rules.h"

#include "foundation/checks.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tovrik::i18n_detail {

namespace {

QStringView viewOf(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

const KeyInfo &keyInfo(KeyId key)
{
    return textSchema().keys[key];
}

const ArgInfo &argInfo(const KeyInfo &key, int index)
{
    return textSchema().args[key.argOffset + index];
}

// The index is relative to the key's own arguments, so it can be used directly on the array of Arg
// values. Gives -1 for a name the key does not have.
int argIndex(const KeyInfo &key, QStringView name)
{
    for (int i = 0; i < key.argCount; ++i) {
        if (name == QLatin1StringView(argInfo(key, i).name))
            return i;
    }
    return -1;
}

// A placeholder of a template: {name}, {builder:text}, {builder(number)} or the inline plural
// choice {number|one:words|other:words}.
struct Placeholder {
    enum Form { value, builder, numberBuilder, plural } form = value;
    QStringView name;
    QStringView text;     // the builder's text; the forms of a plural choice
    QStringView argument; // the number builder's argument
};

// The first of ':', '(' or '|' decides the form. In "n|one:day|other:days" the bar comes before
// any colon, so it is a plural choice and not a builder. The views in the result point into the
// template.
Placeholder parsePlaceholder(QStringView body)
{
    Placeholder p;
    qsizetype end = 0;
    while (end < body.size() && body[end] != u':' && body[end] != u'(' && body[end] != u'|')
        ++end;
    p.name = body.first(end);
    if (end == body.size())
        return p;
    if (body[end] == u':') {
        p.form = Placeholder::builder;
        p.text = body.sliced(end + 1);
    } else if (body[end] == u'|') {
        p.form = Placeholder::plural;
        p.text = body.sliced(end + 1);
    } else {
        p.form = Placeholder::numberBuilder;
        // The 2 leaves out both parentheses: "b(n)" has size 4 and end 1, so one character, "n",
        // is taken. The lower bound of 0 keeps the length valid when nothing follows the opening
        // parenthesis.
        p.argument = body.sliced(end + 1, std::max<qsizetype>(0, body.size() - end - 2));
    }
    return p;
}

// The words of an inline plural choice ("one:words|few:words|other:words") for n, by the rule
// of the table's language.
QStringView chooseWords(AppLocale locale, QStringView forms, double n)
{
    QStringView zero, one, few, other;
    bool hasZero = false, hasOne = false, hasFew = false;
    for (const QStringView option : forms.tokenize(u'|')) {
        // An option without a colon gives an empty form name, matches none of the forms and is
        // ignored.
        const qsizetype colon = option.indexOf(u':');
        const QStringView form = option.first(std::max<qsizetype>(colon, 0));
        const QStringView words = option.sliced(colon + 1);
        if (form == u"zero")
            zero = words, hasZero = true;
        else if (form == u"one")
            one = words, hasOne = true;
        else if (form == u"few")
            few = words, hasFew = true;
        else if (form == u"other")
            other = words;
    }
    // The flags record that a label was present, not that it has words, so "zero:" counts as a
    // given form that writes nothing. In chooseTemplate an empty form counts as not given.
    switch (pluralCategory(locale, n, PluralForms{hasZero, hasOne, hasFew})) {
    case PluralCategory::zero:
        return zero;
    case PluralCategory::one:
        return one;
    case PluralCategory::few:
        return few;
    case PluralCategory::other:
        break;
    }
    return other;
}

// Walks a template: literal text goes to onText, placeholders to onPlaceholder. "{{" and "}}"
// stand for single braces. The generator has checked every template, so nothing here fails.
template <typename OnText, typename OnPlaceholder>
void walkTemplate(QStringView tpl, OnText onText, OnPlaceholder onPlaceholder)
{
    qsizetype i = 0;
    const qsizetype size = tpl.size();
    while (i < size) {
        const QChar c = tpl[i];
        // Doubled braces have to be tested before a single one, or "{{n}}" would be read as a
        // placeholder. It comes out as "{", "n" and "}", in three calls of onText.
        if ((c == u'{' || c == u'}') && i + 1 < size && tpl[i + 1] == c) {
            onText(tpl.sliced(i, 1));
            i += 2;
            continue;
        }
        if (c == u'{') {
            const qsizetype close = tpl.indexOf(u'}', i + 1);
            // Without a closing brace the rest of the template is passed on as literal text.
            if (close < 0) {
                onText(tpl.sliced(i));
                return;
            }
            onPlaceholder(parsePlaceholder(tpl.sliced(i + 1, close - i - 1)));
            i = close + 1;
            continue;
        }
        // Starting one past the current character makes every pass advance, even on a lone "}",
        // which is written as text.
        qsizetype end = i + 1;
        while (end < size && tpl[end] != u'{' && tpl[end] != u'}')
            ++end;
        onText(tpl.sliced(i, end - i));
        i = end;
    }
}

QString writeValue(const QVariant &value)
{
    // Floating-point values share writeNumber with the rest of the texts; other types use
    // QVariant's own conversion, which is empty for a type it cannot turn into a string.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return writeNumber(value.toDouble());
    default:
        return value.toString();
    }
}

// The template that applies: for a counted text, the form the table's language chooses for n.
QStringView chooseTemplate(const LanguageTexts &texts, KeyId key, const Arg *args)
{
    const KeyInfo &info = keyInfo(key);
    // A negative slot marks a text that is not counted, and args is then left untouched. A counted
    // text needs the argument at pluralArg to be present.
    if (info.pluralSlot < 0)
        return viewOf(texts.texts[key]);
    const PluralTexts &forms = texts.plurals[info.pluralSlot];
    const double n = args[info.pluralArg].value.toDouble();
    const PluralForms given{!forms.zero.empty(), !forms.one.empty(), !forms.few.empty()};
    switch (pluralCategory(texts.locale, n, given)) {
    case PluralCategory::zero:
        return viewOf(forms.zero);
    case PluralCategory::one:
        return viewOf(forms.one);
    case PluralCategory::few:
        return viewOf(forms.few);
    case PluralCategory::other:
        break;
    }
    return viewOf(forms.other);
}

QString formatTextWith(const LanguageTexts &texts, KeyId key, const Arg *args)
{
    const KeyInfo &info = keyInfo(key);
    QString out;
    walkTemplate(
        chooseTemplate(texts, key, args), [&](QStringView text) { out += text; },
        [&](const Placeholder &p) {
            const int index = argIndex(info, p.name);
            if (index < 0)
                return;
            if (p.form == Placeholder::plural)
                out += chooseWords(texts.locale, p.text, args[index].value.toDouble());
            else
                out += writeValue(args[index].value);
        });
    return out;
}

// Literal text and unstyled values collect in one buffer, which becomes a run only when a styled
// run or the end comes. "Hi {name}, {b:go}!" with a plain name Ann gives "Hi Ann, ", the run built
// from "go", and "!".
RichText formatRichWith(const LanguageTexts &texts, KeyId key, const Arg *args)
{
    const KeyInfo &info = keyInfo(key);
    RichText rich;
    QString constant;
    const auto flush = [&] {
        if (!constant.isEmpty())
            rich.runs.append(TextRun{constant, false, {}});
        constant.clear();
    };
    const auto addStyled = [&](TextRun run) {
        // The buffered text precedes this run in the template, so it has to be appended first to
        // keep the reading order.
        flush();
        // Set here whatever the caller's run says, so a builder need not set the flag itself.
        run.styled = true;
        rich.runs.append(std::move(run));
    };
    walkTemplate(
        chooseTemplate(texts, key, args), [&](QStringView text) { constant += text; },
        [&](const Placeholder &p) {
            const int index = argIndex(info, p.name);
            if (index < 0)
                return;
            const Arg &arg = args[index];
            switch (p.form) {
            case Placeholder::value:
                if (arg.span)
                    addStyled(*arg.span);
                else
                    constant += writeValue(arg.value);
                break;
            case Placeholder::builder:
                if (arg.builder)
                    addStyled((*arg.builder)(p.text.toString()));
                break;
            case Placeholder::plural:
                constant += chooseWords(texts.locale, p.text, arg.value.toDouble());
                break;
            case Placeholder::numberBuilder: {
                // Two arguments work together here: in "{b(n)}" b supplies the builder and n the
                // number handed to it. If either is lacking, nothing is written.
                const int numberIndex = argIndex(info, p.argument);
                if (arg.numberBuilder && numberIndex >= 0)
                    addStyled((*arg.numberBuilder)(args[numberIndex].value.toDouble()));
                break;
            }
            }
        });
    // Text after the last styled run is still in the buffer.
    flush();
    return rich;
}

[[noreturn]] void badArgument(const KeyInfo &key, const QString &what)
{
    // Both parts are substituted in one pass, so a "%1" inside an argument name is not expanded
    // again.
    throw std::invalid_argument(QStringLiteral("Text \"%1\": %2").arg(QLatin1StringView(key.path), what).toStdString());
}

template <typename T>
const T &valueOfKind(const KeyInfo &key, const QString &name, const QVariant &value, const char *kindName)
{
    // The stored type must match exactly, with no conversion: a QString where a TextRun is
    // expected throws. The reference returned points into the QVariant's own storage and is valid
    // only as long as that value is unchanged.
    if (value.metaType() != QMetaType::fromType<T>())
        badArgument(key, QStringLiteral("argument \"%1\" must be a %2").arg(name, QLatin1StringView(kindName)));
    return *static_cast<const T *>(value.constData());
}

// Unknown names are rejected first, then missing ones, so formatting starts only with exactly one
// entry per argument of the key, in schema order.
FormattedText formatByName(const LanguageTexts &texts, KeyId key, const QVariantMap &arguments)
{
    const KeyInfo &info = keyInfo(key);
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        if (argIndex(info, it.key()) < 0)
            badArgument(info, QStringLiteral("unknown argument \"%1\"").arg(it.key()));
    }
    std::vector<Arg> args;
    args.reserve(info.argCount);
    for (int i = 0; i < info.argCount; ++i) {
        const ArgInfo &config = argInfo(info, i);
        const QString name = QString::fromLatin1(config.name);
        const auto found = arguments.constFind(name);
        if (found == arguments.cend())
            badArgument(info, QStringLiteral("missing argument \"%1\"").arg(name));
        // The builders and spans stay inside the caller's map, which outlives this call.
        switch (config.kind) {
        case ArgKind::number:
        case ArgKind::text:
        case ArgKind::value:
            // The type is not checked; conversion happens on use, so the text "5" given for a
            // count selects the plural form for 5.
            args.emplace_back(*found);
            break;
        case ArgKind::builder:
            args.emplace_back(valueOfKind<RunBuilder>(info, name, *found, "RunBuilder"));
            break;
        case ArgKind::numberBuilder:
            args.emplace_back(valueOfKind<NumberRunBuilder>(info, name, *found, "NumberRunBuilder"));
            break;
        case ArgKind::span:
            args.emplace_back(valueOfKind<TextRun>(info, name, *found, "TextRun"));
            break;
        }
    }
    if (info.rich)
        return formatRichWith(texts, key, args.data());
    return formatTextWith(texts, key, args.data());
}

} // namespace

QString writeNumber(double n)
{
    // The limit lies just below 2 to the power of 53, where doubles still hold every whole number
    // exactly, and the cast stays in range. Infinities and NaN fail the first test and never reach
    // the cast. 3.0 gives "3", 2.5 gives "2.5".
    if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 9.0e15)
        return QString::number(qint64(n));
    return QString::number(n, 'g', QLocale::FloatingPointShortest);
}

QString plainText(const LanguageTexts &texts, KeyId key)
{
    const std::u16string_view text = texts.texts[key];
    // The string refers to the table's memory, which must outlive it and its copies; changing the
    // string makes it take its own copy first.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// Needs no arguments, so a counted text shows its `other` template. A builder's inner text is
// dropped: "{n} of {b:rows}" gives "$n of $b".
QString markerText(const LanguageTexts &texts, KeyId key)
{
    QString out;
    walkTemplate(
        viewOf(texts.texts[key]), [&](QStringView text) { out += text; },
        [&](const Placeholder &p) {
            out += u'$';
            out += p.name;
        });
    return out;
}

QString formatText(const LanguageTexts &texts, KeyId key, std::initializer_list<Arg> args)
{
    // The count is checked because placeholders index the array without a bounds check of their
    // own.
    ORDOVA_ASSERT(args.size() == keyInfo(key).argCount, "a text given the wrong number of arguments");
    return formatTextWith(texts, key, args.begin());
}

RichText formatRich(const LanguageTexts &texts, KeyId key, std::initializer_list<Arg> args)
{
    ORDOVA_ASSERT(args.size() == keyInfo(key).argCount, "a text given the wrong number of arguments");
    return formatRichWith(texts, key, args.begin());
}

TextValue lookupValue(const LanguageTexts &texts, KeyId key)
{
    if (keyInfo(key).argCount == 0)
        return TextValue(plainText(texts, key));
    // The function keeps a pointer to the table, not a copy, so the table must live as long as the
    // returned value.
    const LanguageTexts *bound = &texts;
    return TextValue([bound, key](const QVariantMap &arguments) { return formatByName(*bound, key, arguments); });
}

int findKey(const QString &path)
{
    const TextSchema &schema = textSchema();
    const QByteArray wanted = path.toUtf8();
    const KeyId *begin = schema.sortedKeys;
    const KeyId *end = schema.sortedKeys + schema.keyCount;
    // A binary search by strcmp, which works only while sortedKeys is in that same byte order.
    const KeyId *found = std::lower_bound(begin, end, wanted, [&](KeyId id, const QByteArray &target) {
        return std::strcmp(schema.keys[id].path, target.constData()) < 0;
    });
    // The search stops at the first path not less than the wanted one, so a group such as
    // "importCsv.columns" can land on a longer path and has to be turned down here.
    if (found == end || wanted != schema.keys[*found].path)
        return -1;
    return *found;
}

} // namespace tovrik::i18n_detail
