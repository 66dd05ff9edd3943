/*
 * Offers two cards for how several pieces are marked, each with details that can be cut down to
 * their essentials. The constructor makes the paragraphs, points and toggle of each card and notes
 * in allOnly the ones that the condensed mode hides; applyModes() then only switches their
 * visibility, so the paragraphs are built once. Taps on cards and toggles go out through the
 * action callbacks. The selection and the modes set here change when the owner calls setState(),
 * which passes them to the cards and toggles before applying the visibility.
 */
#include "tovrik/presentation/components/create_items/instances_type_selector.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/cards/c_detailed_selectable_card.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/components/text/bullet_point.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

TextStyle secondary(const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }
TextStyle boldPrimary(const CustomColorScheme &s) { return s.textStyles.bold14Primary(); }
TextStyle regularPrimary(const CustomColorScheme &s) { return s.textStyles.regular14Primary(); }
TextStyle boldTertiary(const CustomColorScheme &s) { return s.textStyles.bold14Tertiary(); }

QWidget *paragraph(const UiText &text) { return TextSpanView::plain(text, secondary, true); }

// Emphasis n in a text takes the style at index n of the list: the shared code's first paragraph
// gets regularPrimary for e(0) and boldTertiary for e(1).
QWidget *richParagraph(RichTextRead read, QList<TextStyleBuilder> emphases = {boldPrimary})
{
    return richTextView(std::move(read), secondary, std::move(emphases));
}

// "This method is suitable if:" and its points, each followed by its sign.
QList<QWidget *> suitability(const QList<std::pair<QString (Translations::*)() const, const char *>> &points)
{
    QList<QWidget *> parts{TextSpanView::plain(localised([](const Translations &t) { return t.thisTypeIsSuitable() + QLatin1Char(':'); }),
                                               boldPrimary, true)};
    // Each point is a Translations method, not a string, so the text is looked up in the language
    // given when the builder runs; the sign is joined on there, as it is not part of the
    // translation.
    for (const auto &[text, sign] : points)
        parts.append(new BulletPoint(localised([text, sign](const Translations &t) { return (t.*text)() + QString::fromLatin1(sign); })));
    return parts;
}

CColoredIconButton *iconTile(CAccentColor accent, IconData icon)
{
    // Made with no background colour of its own: the next two calls take both colours from the
    // scheme, so the tile follows the theme.
    auto *tile = new CColoredIconButton(CColoredButtonType::small, QColor(), icon, {}, std::nullopt, false);
    tile->setBackgroundFromScheme([accent](const CustomColorScheme &s) { return s.accentColor(accent); });
    tile->setIconColorFromScheme(&CustomColorScheme::onPrimary);
    return tile;
}

} // namespace

ShowLessMoreButton::ShowLessMoreButton(std::function<void(InstancesTypeViewMode)> onTap, InstancesTypeViewMode mode, CAccentColor accent,
                                       QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_mode(mode), m_accent(accent)
{
    // The stretch comes first and rebuild() appends the chip after it, which keeps the chip at the
    // end of the row.
    Row{stretch()}.attachTo(this); // the chip is made again as the mode changes
    rebuild();
}

void ShowLessMoreButton::setMode(InstancesTypeViewMode mode)
{
    // setState() of the selector calls this on each change, so an unchanged mode must leave the
    // chip alone.
    if (mode == m_mode)
        return;
    m_mode = mode;
    rebuild();
}

void ShowLessMoreButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A chip can be made while the button is hidden, as rebuild() does not look at visibility; the
    // layout reads its size again once the button shows.
    m_chip->updateGeometry();
}

void ShowLessMoreButton::rebuild()
{
    delete m_chip;
    // Drives both the label and the caret. The chip names what a tap asks for, so mode all offers
    // to show less.
    const bool all = m_mode == InstancesTypeViewMode::all;
    m_chip = new CStatusChip(all ? localised(&Translations::showLess) : localised(&Translations::showMore), m_accent,
                             all ? CIcons::caretUp : CIcons::caretDown,
                             [this] {
                                 // Reports the opposite mode and leaves m_mode as it is: from all
                                 // the owner gets condensed, and the chip turns only when
                                 // setMode() follows.
                                 if (m_onTap)
                                     m_onTap(m_mode == InstancesTypeViewMode::all ? InstancesTypeViewMode::condensed : InstancesTypeViewMode::all);
                             },
                             true);
    m_chip->setObjectName(QStringLiteral("showLessMore"));
    layout()->addWidget(m_chip);
}

InstancesTypeSelector::InstancesTypeSelector(InstancesTypeSelectorState state, InstancesTypeSelectorActions actions, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    // Returns a handler with its own copy of the callback and the type, one for each card.
    const auto select = [onSelected = actions.onSelected](ItemInstancesType type) {
        return [onSelected, type] {
            if (onSelected)
                onSelected(type);
        };
    };
    const auto detailsBox = [](const QList<QWidget *> &parts) {
        return Column(parts).spacing(12).widget();
    };

    // Shared code.
    m_sharedDetails.allOnly = {richParagraph([](const Translations &t, const RichEmphasis &e) { return t.everyPiecesHaveTheSameMarking(e(0), e(1)); },
                                             {regularPrimary, boldTertiary}),
                               paragraph(localised(&Translations::forExampleInStraggeryDjem))};
    // Kept in a variable because it goes into two lists, the card's parts and the ones hidden when
    // condensed.
    QWidget *sharedClosing =
        richParagraph([](const Translations &t, const RichEmphasis &e) { return t.markYouCanPutOnEveryPieceOr(e(0)); });
    m_sharedToggle = new ShowLessMoreButton(actions.onSharedModeChanged, state.sharedMode, CAccentColor::green);
    m_sharedToggle->setObjectName(QStringLiteral("sharedShowLessMore"));
    // Copied before the closing paragraph joins allOnly, so that it can go after the points. The
    // card gets nine parts: two paragraphs, the heading, four points, the closing and the toggle;
    // allOnly ends with three, so condensed leaves six.
    QList<QWidget *> sharedParts = m_sharedDetails.allOnly;
    sharedParts += suitability({{&Translations::dontWnatToTrackIndividualPieces, ","},
                                {&Translations::itsEnoughForYouToKnow, ","},
                                {&Translations::thisOptionIsUsefullWhenYouDontNeedTo, ","},
                                {&Translations::itemsSimpleFind, "."}});
    sharedParts += {sharedClosing, m_sharedToggle};
    m_sharedDetails.allOnly.append(sharedClosing);
    m_shared = new CDetailedSelectableCard({.accentColor = CAccentColor::green,
                                            .title = localised(&Translations::sharedCode),
                                            .caption = localised(&Translations::basic),
                                            .iconButton = iconTile(CAccentColor::green, screen_icons::stack),
                                            .isSelected = state.instancesType == ItemInstancesType::shared,
                                            .selectedChild = detailsBox(sharedParts),
                                            .onTap = select(ItemInstancesType::shared)});
    m_shared->setObjectName(QStringLiteral("sharedCode"));

    // Unique code.
    m_uniqueDetails.allOnly = {richParagraph([](const Translations &t, const RichEmphasis &e) { return t.everyPiece(e(0)); }),
                               paragraph(localised(&Translations::forExampleInSchoolNotebooks))};
    const QList<QWidget *> uniqueClosing{
        richParagraph([](const Translations &t, const RichEmphasis &e) { return t.codesIsPossibleToPrint(e(0)); }),
        richParagraph([](const Translations &t, const RichEmphasis &e) { return t.ifYouWantThen(e(0)); })};
    m_uniqueToggle = new ShowLessMoreButton(actions.onUniqueModeChanged, state.uniqueMode, CAccentColor::orange);
    m_uniqueToggle->setObjectName(QStringLiteral("uniqueShowLessMore"));
    // Same order as for the shared code: two paragraphs, heading, three points, two closings and
    // the toggle make nine; four of them end up in allOnly, so condensed leaves five.
    QList<QWidget *> uniqueParts = m_uniqueDetails.allOnly;
    uniqueParts += suitability({{&Translations::surenessAndPresision, ","},
                                {&Translations::historyOfEveryPiece, ","},
                                {&Translations::youHaveTheOptionToLabelEachPiece, ""}});
    uniqueParts += uniqueClosing;
    uniqueParts.append(m_uniqueToggle);
    m_uniqueDetails.allOnly += uniqueClosing;
    m_unique = new CDetailedSelectableCard({.accentColor = CAccentColor::orange,
                                            .title = localised(&Translations::uniqueCode),
                                            .caption = localised(&Translations::advanced),
                                            .iconButton = iconTile(CAccentColor::orange, screen_icons::qrCode),
                                            .isSelected = state.instancesType == ItemInstancesType::independent,
                                            .selectedChild = detailsBox(uniqueParts),
                                            .onTap = select(ItemInstancesType::independent)});
    m_unique->setObjectName(QStringLiteral("uniqueCode"));

    auto *title = TextSpanView::plain(
        localised([](const Translations &t) { return t.howWillBeIndividualPiecesMarked() + QLatin1Char('?'); }),
        [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
    title->setObjectName(QStringLiteral("instancesTypeTitle"));
    Column{title, m_shared, m_unique}.spacing(16).attachTo(this);
    // Run last, when the parts sit in their cards: a QWidget without a parent that is made visible
    // opens as a window of its own.
    applyModes();
}

void InstancesTypeSelector::setState(const InstancesTypeSelectorState &state)
{
    // Stored first because applyModes() reads the modes from m_state.
    m_state = state;
    m_shared->setSelected(state.instancesType == ItemInstancesType::shared);
    m_unique->setSelected(state.instancesType == ItemInstancesType::independent);
    m_sharedToggle->setMode(state.sharedMode);
    m_uniqueToggle->setMode(state.uniqueMode);
    applyModes();
}

void InstancesTypeSelector::applyModes()
{
    // The heading, points and toggle are in neither list, so they stay in both modes. Each card
    // follows its own mode, whichever of them is selected.
    for (QWidget *part : m_sharedDetails.allOnly)
        part->setVisible(m_state.sharedMode == InstancesTypeViewMode::all);
    for (QWidget *part : m_uniqueDetails.allOnly)
        part->setVisible(m_state.uniqueMode == InstancesTypeViewMode::all);
}

} // namespace tovrik
