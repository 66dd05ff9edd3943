/*
 * Builds the gallery section of card samples: item cards, an expandable pair, selectable choices
 * and dashboard figures. The expandable pair shares one state: a change reported by either card
 * goes to setExpanded(), which stores it and applies it to both, so they open and close together.
 * The choice cards are built with a fixed selection and take their texts from the translations
 * through pointers to members.
 */
#include "tovrik/presentation/pages/components/content_sections.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/cards/c_dashboard_stat_card.h"
#include "tovrik_ui/components/cards/c_selectable_card.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {


// Called once with null and once with a text, so the section shows the same card with and without
// content to expand.
CCard *itemsCard(QWidget *expandedChild)
{
    return new CCard({.trailing = {new CChip(CChipType::big, text("5/6"))},
                      .title = text("6 Items"),
                      .expandedChild = expandedChild,
                      .surfaceType = CSurfaceType::card});
}

// A card's description: the table's text in regular 14 tertiary.
TextSpanBuilder tertiaryText(QString (Translations::*key)() const)
{
    // localised(key) runs once, when the builder is made, and the lambda keeps its result. The
    // style is looked up on each call from the scheme passed in, so the same builder serves
    // another scheme.
    return [t = localised(key)](const CustomColorScheme &s) { return TextSpan{t, s.textStyles.regular14Tertiary(), {}}; };
}

CSelectableCard *choice(QString (Translations::*title)() const, TextSpanBuilder subtitle, bool selected)
{
    return new CSelectableCard(
        {.accentColor = CAccentColor::orange, .title = localised(title), .subtitle = std::move(subtitle), .isSelected = selected});
}

// The card whose description names the sample item (in bold, in quotation marks).
CSelectableCard *namedChoice(bool one, bool selected)
{
    // The first argument picks and fills the sentence, the second lists the styles for its runs.
    // The only run carries the number 0 and the list has a single entry.
    const RichTextSpan subtitle(
        [one](const Translations &t, const RichEmphasis &) {
            // The argument is ignored: the run has the same sample name, quotation marks included,
            // whatever it is called with.
            const RunBuilder name = [](const QString &) { return styledRun(QStringLiteral("\"Dzem  Jahoda 2022\""), 0); };
            return one ? t.inTheApplicationIsAndWillBeOnePieceItemName(name) : t.iWantToRecordInTheApplicationMultiplePiecesItemName(name);
        },
        {[](const CustomColorScheme &s) { return s.textStyles.bold14Secondary(); }});
    // The card needs the builder to be created, and bindTo() needs the finished card, so the order
    // of these calls is fixed.
    CSelectableCard *card = choice(one ? &Translations::oneItem : &Translations::mulitplePieces, subtitle.builder(), selected);
    subtitle.bindTo(card);
    return card;
}

} // namespace

CardsSection::CardsSection() : ComponentsSection(text("Cards"))
{
    // Makes one card of the linked pair. Both start from m_expanded and report to the same method;
    // only the title and the dashed look differ.
    const auto verifiedCard = [this](const char *title, bool dashed) {
        return new CCard({.trailing = {new CIconButton(IconData{0xE208}, [] {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8))},
                          .isExpanded = m_expanded,
                          .onExpandedChanged = [this](bool expanded) { setExpanded(expanded); },
                          .title = text(title),
                          .isDashed = dashed,
                          .surfaceType = CSurfaceType::card});
    };
    m_verified = verifiedCard("Overene", false);
    m_unverified = verifiedCard("Neovereno", true);

    // The colours are plain values taken from the scheme, so the figures are built inside the
    // view. The second one is given a value as well, but asks for it to be hidden.
    auto *figures = new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
        return rowOf({new CDashboardStatCard({.icon = IconData{0xE390}, .color = s.green, .value = text("42"), .label = text("Items")}),
                      new CDashboardStatCard({.icon = IconData{0xE4D6}, .color = s.accent, .value = text("5"), .label = text("Members"), .hideValue = true})},
                     12, true);
    });
    setChildren({itemsCard(nullptr),
                 itemsCard(TextSpanView::plain(text("Elements without id: 6"), [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); })),
                 m_verified, m_unverified,
                 rowOf({choice(&Translations::oneItem, tertiaryText(&Translations::inTheApplicationIsAndWillBeOnePiece), true),
                        choice(&Translations::mulitplePieces, tertiaryText(&Translations::iWantToRecordInTheApplicationMultiplePieces), false)},
                       16, true),
                 rowOf({namedChoice(true, false), namedChoice(false, true)}, 16, true), figures});
}

void CardsSection::setExpanded(bool expanded)
{
    // Both cards are set, including the one that reported the change. Opening the first therefore
    // stores true and opens the second as well.
    m_expanded = expanded;
    m_verified->setExpanded(expanded);
    m_unverified->setExpanded(expanded);
}

} // namespace tovrik
