/*
 * Builds the styled lines under sheet titles, with names in bold and the words around them in the
 * tertiary style. The builders choose which line applies and capture its data by value; the spans
 * are made later, when the view hands its colour scheme to the builder. Texts stay unresolved in
 * the spans, so the template is split and blanks are added only when a text table is given.
 */
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"

#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr int subtitleMaxLines = 2;

// Names stand out by weight and colour; both styles are functions of the scheme, because colours
// are known only when a builder runs.
TextStyle nameStyle(const CustomColorScheme &s) { return AppTextStyles::bold14().copyWith(s.primaryLight); }
TextStyle wordStyle(const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }

TextSpan word(const UiText &text, const CustomColorScheme &s) { return {text, wordStyle(s), {}}; }
TextSpan name(const QString &text, const CustomColorScheme &s) { return {UiText(text), nameStyle(s), {}}; }

// `text` with a blank on each side.
UiText spaced(const UiText &text)
{
    // Wraps the text in a new reader rather than resolving it here, as no text table is at hand.
    return UiText(UiText::Read([text](const TextTable &t) { return QLatin1Char(' ') + text.resolve(t) + QLatin1Char(' '); }));
}

// For subtitles whose length depends on the data: a long list of names is held to the line limit.
TextSpanView *clamped(TextSpanBuilder builder)
{
    auto *view = new TextSpanView(std::move(builder), true);
    view->setMaxLines(subtitleMaxLines);
    return view;
}

// The part of the resolved template before (`after` false) or after the first "$names".
UiText templatePart(const UiText &templateText, bool after)
{
    return UiText(UiText::Read([templateText, after](const TextTable &t) {
        // "Actions for $names at once" splits into "Actions for " and " at once". The blanks stay
        // in the parts, so the caller adds none.
        const QStringList parts = templateText.resolve(t).split(QStringLiteral("$names"));
        if (!after)
            return parts.first();
        // A template without the placeholder has one part: all of it comes before the names and
        // nothing after.
        return parts.size() < 2 ? QString() : parts[1];
    }));
}

} // namespace

// Gives the names as separate spans so that each can be bold between plain separators. An empty
// list gives no spans.
QList<TextSpan> namesListSpans(const QStringList &names, const UiText &connector, const AndNMoreBuilder &andNMoreBuilder,
                               const CustomColorScheme &s)
{
    QList<TextSpan> spans;
    const qsizetype n = names.size();
    if (n > sheet_subtitles::maxListedNames) {
        for (int i = 0; i < sheet_subtitles::maxListedNames; ++i) {
            if (i > 0)
                spans.append(word(QStringLiteral(", "), s));
            spans.append(name(names[i], s));
        }
        // The count covers only the names not listed: with a limit of 4, seven names give 3.
        const int more = int(n) - sheet_subtitles::maxListedNames;
        const UiText moreText = andNMoreBuilder ? andNMoreBuilder(more) : localised([more](const Translations &t) { return t.andNMoreItems(more); });
        // The blank is added here, so a custom builder must return its text without a leading one.
        spans.append(word(UiText(UiText::Read([moreText](const TextTable &t) { return QLatin1Char(' ') + moreText.resolve(t); })), s));
        return spans;
    }
    for (qsizetype i = 0; i < n; ++i) {
        // Within the limit, A, B and C get ", " before B and the connector before C; two names get
        // the connector alone.
        if (i > 0)
            spans.append(word(i == n - 1 ? spaced(connector) : UiText(QStringLiteral(", ")), s));
        spans.append(name(names[i], s));
    }
    return spans;
}

// Tries the sources in a fixed order: a list of names, then the creation text, then a single item
// name. Returns null when none applies, so the caller must allow for no subtitle.
TextSpanView *buildContextualSubtitle(const UiText &connector, const SheetContextMixin &context, const UiText &prefix,
                                      const AndNMoreBuilder &andNMoreBuilder, const std::optional<UiText> &creationText)
{
    if (!context.hasContext())
        return nullptr;
    const std::optional<QStringList> names = context.truncatedItemNames();
    if (names && !names->isEmpty()) {
        // Everything is copied into the builder, because it can run after this call, when the
        // `context` reference may no longer be valid.
        return clamped([prefix, names = *names, connector, andNMoreBuilder](const CustomColorScheme &s) {
            return TextSpan{prefix, wordStyle(s), QList<TextSpan>{word(QStringLiteral(" "), s)} + namesListSpans(names, connector, andNMoreBuilder, s)};
        });
    }
    // Used only while creating an item that has no name yet; once there is a name, the branch
    // below shows it.
    if (context.isCreation && !context.contextItemName && creationText)
        return TextSpanView::plain(*creationText, wordStyle, true);
    if (const std::optional<QString> itemName = context.truncatedItemName()) {
        return new TextSpanView(
            [prefix, itemName = *itemName](const CustomColorScheme &s) {
                return TextSpan{prefix, wordStyle(s), {word(QStringLiteral(" "), s), name(itemName, s)}};
            },
            true);
    }
    return nullptr;
}

// Without a prefix there is no sentence to put the names into, so the page gets no subtitle, even
// if it has context names.
TextSpanView *buildPageSubtitle(const SheetContextMixin &context)
{
    if (!context.subtitlePrefix)
        return nullptr;
    return buildContextualSubtitle(localised(&Translations::andConnector), context, UiText(*context.subtitlePrefix));
}

QWidget *buildNamesListSubtitle(const UiText &templateText, const AndNMoreBuilder &andNMoreBuilder, const UiText &connector,
                                const QStringList &names)
{
    // An empty list gives a view of no size rather than null, so the caller can place the result
    // without a check.
    if (names.isEmpty()) {
        auto *empty = new QWidget;
        empty->setFixedSize(0, 0);
        return empty;
    }
    return clamped([templateText, andNMoreBuilder, connector, names](const CustomColorScheme &s) {
        // The names go between the two halves of the template as spans of their own; replacing the
        // placeholder in the text would lose their bold style.
        QList<TextSpan> spans{word(templatePart(templateText, false), s)};
        spans += namesListSpans(names, connector, andNMoreBuilder, s);
        spans.append(word(templatePart(templateText, true), s));
        // The outer span has no text of its own and only carries the children.
        return TextSpan{QString(), wordStyle(s), spans};
    });
}

// Lists the active filters as "Type: Tool, Tag: Red", with only the values in the name style; a
// missing list and an empty one both give the fallback.
TextSpanView *buildFilterContextSubtitle(const UiText &fallback, const std::optional<QList<FilterContextEntry>> &entries)
{
    if (!entries || entries->isEmpty())
        return TextSpanView::plain(fallback, wordStyle, true);
    return clamped([entries = *entries](const CustomColorScheme &s) {
        QList<TextSpan> spans;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (i > 0)
                spans.append(word(QStringLiteral(", "), s));
            spans.append(word(entries[i].label + QStringLiteral(": "), s));
            spans.append(name(entries[i].value, s));
        }
        return TextSpan{QString(), wordStyle(s), spans};
    });
}

} // namespace tovrik
