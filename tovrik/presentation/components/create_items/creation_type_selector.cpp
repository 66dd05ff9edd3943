/*
 * Builds a title over two cards and keeps them in step with a state that the owner pushes in. The
 * constructor moves that state into a shared pointer, which the builders of the cards'
 * descriptions capture, so they read the current name whenever they run. setState() therefore
 * writes through the pointer and then updates the accent and selection of both cards. A tap
 * handler only passes its type to the callback; the selection set here moves when the owner
 * answers with setState().
 */
#include "tovrik/presentation/components/create_items/creation_type_selector.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik_ui/components/cards/c_selectable_card.h"
#include "tovrik_ui/layout/layout_box.h"


namespace tovrik {

using namespace tovrik_ui;

namespace {

TextStyle boldSecondary(const CustomColorScheme &s) { return s.textStyles.bold14Secondary(); }

// A card's description: with the name (bold) when it is set, else the general one.
RichTextSpan subtitleOf(std::shared_ptr<CreationTypeSelectorState> state, bool one)
{
    // The state is captured by shared pointer and the wording flag by value, as the builder
    // outlives this call.
    return RichTextSpan(
        [state, one](const Translations &t, const RichEmphasis &) -> RichText {
            if (!state->nameIsNotEmpty())
                return {{TextRun(one ? t.inTheApplicationIsAndWillBeOnePiece() : t.iWantToRecordInTheApplicationMultiplePieces())}};
            // A missing or empty name has already returned above, so the optional holds a value
            // here; emphasis 0 picks the one style in the list below.
            const RunBuilder name = [state](const QString &) { return styledRun(*state->name, 0); };
            return one ? t.inTheApplicationIsAndWillBeOnePieceItemName(name) : t.iWantToRecordInTheApplicationMultiplePiecesItemName(name);
        },
        {boldSecondary});
}

CSelectableCard *card(std::shared_ptr<CreationTypeSelectorState> state, ItemCreationType type, const UiText &title,
                      const std::function<void(ItemCreationType)> &onSelected)
{
    const RichTextSpan subtitle = subtitleOf(state, type == ItemCreationType::one);
    auto *card = new CSelectableCard({.accentColor = state->accentColor,
                                      .title = title,
                                      .subtitle = subtitle.builder(),
                                      .isSelected = state->creationType == type,
                                      .onTap = [onSelected, type] {
                                          if (onSelected)
                                              onSelected(type);
                                      }});
    subtitle.bindTo(card);
    return card;
}

} // namespace

CreationTypeSelector::CreationTypeSelector(CreationTypeSelectorState state, std::function<void(ItemCreationType)> onSelected, QWidget *parent)
    : QWidget(parent), m_state(std::make_shared<CreationTypeSelectorState>(std::move(state)))
{
    auto *title = TextSpanView::plain(localised([](const Translations &t) { return t.numberOfPieces() + QLatin1Char('?'); }),
                                      [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
    title->setObjectName(QStringLiteral("creationTypeTitle"));
    m_one = card(m_state, ItemCreationType::one, localised(&Translations::oneItem), onSelected);
    m_one->setObjectName(QStringLiteral("oneItem"));
    m_multiple = card(m_state, ItemCreationType::multiple, localised(&Translations::mulitplePieces), onSelected);
    m_multiple->setObjectName(QStringLiteral("multiplePieces"));

    // Both cards take the row's height: the taller one's.
    Column{title, Row{grow(m_one), grow(m_multiple)}.spacing(12).widget()}.spacing(16).attachTo(this);
}

void CreationTypeSelector::setState(const CreationTypeSelectorState &state)
{
    // Compared before the assignment below, which would make both names equal. Assigning into the
    // shared object, not replacing the pointer, is what lets the descriptions see the new name.
    const bool nameChanged = state.name != m_state->name;
    *m_state = state;
    for (CSelectableCard *card : {m_one, m_multiple}) {
        card->setAccentColor(state.accentColor);
        if (nameChanged) {
            // A longer name can wrap to more lines, so the size is asked for again as well as the
            // paint.
            card->updateGeometry();
            card->update();
        }
    }
    // With duplicate both comparisons are false, so both cards are deselected.
    m_one->setSelected(state.creationType == ItemCreationType::one);
    m_multiple->setSelected(state.creationType == ItemCreationType::multiple);
}

} // namespace tovrik
