/*
 * Shows the outcome of a verification round: a panel with counts above one card for each group of
 * items. The constructor builds the frame, which is the top bar, the scroll area and the close
 * button. The body is added at the first show event as a view that watches two providers, the
 * round with its raw ids and the items resolved from it, and is built anew when they change. The
 * close button clears the round first and leaves the page once that is done.
 */
#include "tovrik/presentation/pages/scanning/verification_summary_page.h"

#include "foundation/task.h"
#include "tovrik/application/services/verification_resolved_items.h"
#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/domain/states/verification_state.h"
#include "tovrik/presentation/components/item/id_card_list_card.h"
#include "tovrik/presentation/components/scanner/verification_item_card.h"
#include "tovrik/presentation/dialogs/sheets/actions/id_list_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/scanning_sheet_parts.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QScrollArea>

namespace tovrik {

using namespace tovrik_ui;
using CardFlag = ScanningSheetParts::CardFlag;

namespace {

// A chip wider than its row is cut to it rather than widening the page.
void fitToRow(CChip *chip)
{
    // Preferred lets a layout make the chip narrower than its size hint, which Fixed would forbid;
    // the height stays at the hint.
    chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The expanded state of the four cards, each starting at false. The body's builder holds one set
// for as long as it lives, so cards made anew by a rebuild take their state from here and not from
// the cards they replace.
struct CardFlags {
    CardFlag verified{false}, unverified{false}, unrecognized{false}, unspecified{false};
};

QWidget *countChip(const UiText &text, qint64 count, const QString &name)
{
    // The label is resolved when the text is read, so it follows the language, while the count is
    // fixed for this chip. A label "Verified" with a count of 3 reads "Verified: 3"; a count of 0
    // is shown too.
    auto *chip = new CChip(CChipType::big, UiText(UiText::Read([text, count](const TextTable &t) {
                               return text.resolve(t) + QStringLiteral(": ") + QString::number(count);
                           })));
    chip->setObjectName(name);
    fitToRow(chip);
    return chip;
}

// The outcome at a glance: the green check, the title and the counts as chips.
QWidget *summaryPanel(const VerificationState &round, const VerificationResolvedItemsView &items)
{
    // The verified count is taken from the resolved items, the unrecognized and unspecified counts
    // from the ids in the round itself. The unverified items have a card further down but no chip
    // here.
    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(8, chips);
    wrap->addWidget(countChip(localised(&Translations::itemsVerified), items.verified.size(), QStringLiteral("verifiedCount")));
    wrap->addWidget(countChip(localised(&Translations::unrecognizedItems), round.unrecognizedItemIds.size(), QStringLiteral("unrecognizedCount")));
    wrap->addWidget(countChip(localised(&Translations::itemsUnspecified), round.unspecifiedItemIds.size(), QStringLiteral("unspecifiedCount")));
    if (round.wasItemsDeleted) {
        auto *deleted = new CChip(CChipType::big, localised(&Translations::itemsDeletedDuringVerification));
        deleted->setObjectName(QStringLiteral("itemsDeletedChip"));
        fitToRow(deleted);
        wrap->addWidget(deleted);
    }

    auto *icon = new CColoredIconButton(CColoredButtonType::big, QColor(), CIcons::check, {}, std::nullopt, false);
    // Names the scheme's green instead of fixing a colour, which is why the constructor above gets
    // an empty QColor.
    icon->setBackgroundFromScheme(&CustomColorScheme::green);
    QWidget *content =
        Column{Row{aligned(icon, Qt::AlignVCenter),
                   grow(Column{TextSpanView::plain(localised(&Translations::verificationComplete),
                                                   [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, true),
                               TextSpanView::plain(localised(&Translations::allItemsVerified),
                                                   [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true)}
                              .spacing(4))}
                   .spacing(Spacing::large),
               chips}
            .spacing(Spacing::large)
            .widget();
    auto *panel = new CSurface(CSurfaceType::elevated, content);
    panel->setPadding(QMargins(16, 16, 16, 16));
    panel->setObjectName(QStringLiteral("summaryPanel"));
    return panel;
}

// Builds the card for one group of resolved items. The flag supplies the initial state and the
// toggle callback, and is attached to the new card on every build because a rebuild replaces the
// former one.
QWidget *itemCard(const UiText &title, const QList<ItemWithLabels> &items, ItemTileIconType icon, const CardFlag &flag, const QString &name)
{
    auto *card = new VerificationItemCard(title, items, flag.expanded(), flag.toggle(), icon);
    card->setObjectName(name);
    flag.attach(card);
    return card;
}

QWidget *summaryBody(QWidget *view, const VerificationState &round, const VerificationResolvedItemsView &items, const CardFlags &flags)
{
    // Read once, so that the card and the full list opened from it show the same codes in the same
    // order.
    const QStringList codes = round.unrecognizedItemIds.values();
    const auto copied = ScanningSheetParts::copiedNotice(view);
    // The callback below holds the view weakly: when the view is gone, "show all" does nothing
    // instead of opening a sheet from a deleted widget.
    const QPointer<QWidget> target = view;
    auto *unrecognized = new IdCardListCard({.title = localised(&Translations::unrecognizedItems),
                                             .codes = codes,
                                             .expanded = flags.unrecognized.expanded(),
                                             .onToggle = flags.unrecognized.toggle(),
                                             .onShowAll =
                                                 [target, codes, copied] {
                                                     if (target)
                                                         IdListSheetAction(target, localised(&Translations::unrecognizedItems), codes, copied).show();
                                                 },
                                             .onCopied = copied});
    unrecognized->setObjectName(QStringLiteral("unrecognizedItems"));
    flags.unrecognized.attach(unrecognized);

    // The stretch at the end takes the spare height, so a few short cards stay at the top instead
    // of spreading over the page.
    return Column{summaryPanel(round, items),
                  itemCard(localised(&Translations::itemsVerified), items.verified, ItemTileIconType::positive, flags.verified,
                           QStringLiteral("verifiedItems")),
                  itemCard(localised(&Translations::unverifiedItems), items.unverified, ItemTileIconType::negative, flags.unverified,
                           QStringLiteral("unverifiedItems")),
                  unrecognized,
                  itemCard(localised(&Translations::itemsUnspecified), items.unspecified, ItemTileIconType::none, flags.unspecified,
                           QStringLiteral("unspecifiedItems")),
                  stretch()}
        .margins(Spacing::large, Spacing::small, Spacing::large, Spacing::xLarge)
        .spacing(Spacing::large)
        .widget();
}

} // namespace

VerificationSummaryPage::VerificationSummaryPage(std::function<void()> backToStart, bool canPop, QWidget *parent)
    : PageScaffold(parent), m_backToStart(std::move(backToStart))
{
    // When nothing can be popped the bar gets no back button, and the close button below remains
    // as the way out.
    auto *appBar = new CAppBar({.title = localised(&Translations::verificationSummary), .leading = canPop ? pageBackButton(this) : nullptr});
    m_scroll = pageScrollArea();

    auto *done = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::close));
    done->setObjectName(QStringLiteral("closeSummary"));
    done->setFullWidth(true);
    // Taken before the callback is set, so that the callback can pass its own button to run()
    // without keeping a raw pointer.
    const QPointer<CButton> button = done;
    done->setOnPressed([this, button] {
        // Clearing may finish after the page has been deleted, so the completion goes through this
        // weak pointer and not through `this`.
        const QPointer<VerificationSummaryPage> self = this;
        VerificationStateNotifier &round = ProviderScope::of(this).notifier(verificationStateProvider);
        // clear() yields no value, so then() adds a `true` to fit the Task<bool>; the completion
        // ignores it.
        run(button.data(), foundation::Task<bool>([&round] { return round.clear().then([] { return true; }); }), [self](bool) {
            // A page left or hidden while the round was being cleared must not navigate a second
            // time, so the callback runs only if the page is still visible.
            if (self && self->isVisible() && self->m_backToStart)
                self->m_backToStart();
        });
    });
    // Only the scroll area grows. The close button sits outside it and stays in view however long
    // the cards are.
    setParts({appBar, grow(m_scroll), Row{done}.margins(Spacing::large, Spacing::medium, Spacing::large, Spacing::xLarge).widget()});
}

// The body reads the round from the tree the page is shown in.
void VerificationSummaryPage::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // Qt sends a show event each time the page appears again; the body is made at the first one
    // and then kept, along with the state of its cards.
    if (m_body)
        return;
    // The flags live in the closure and not in the function's body, where each rebuild would reset
    // them.
    m_body = new ConsumerView([flags = CardFlags{}](ViewRef &ref) -> QWidget * {
        const VerificationState round = ref.watch(verificationStateProvider);
        // Both providers are watched on every run, the round even while the items are still
        // loading, so a change in either rebuilds the body.
        return asyncValueView<VerificationResolvedItemsView>(ref.watch(verificationResolvedItemsProvider), [&](const VerificationResolvedItemsView &items) {
            return summaryBody(ref.view(), round, items, flags);
        });
    });
    m_body->setObjectName(QStringLiteral("summaryBody"));
    setPageScrollContent(m_scroll, m_body);
}

} // namespace tovrik
