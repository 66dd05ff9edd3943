/*
 * Lays out the desktop bar as a single row and adapts it to its own width. The constructor builds
 * the lasting children once; only the filter button is thrown away and made again, when the active
 * filter count changes or the compact mode flips. Each resize runs applyMode, which turns the
 * content width into two flags and touches the children only when a flag changes. Building the
 * filter button reads a provider, so it waits until the consumer binding has run; whichever of
 * binding and first resize comes second completes the bar.
 */
#include "tovrik/presentation/components/layout/desktop_top_bar.h"

#include "tovrik/presentation/components/searching/items_search_field.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_items_filter_sheet_action.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QBoxLayout>
#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A gap has height 0, so it adds width to the row but never height. It is created without a parent
// and belongs to the layout it is put into.
QWidget *gapWidget(int width)
{
    auto *box = new QWidget;
    box->setFixedSize(width, 0);
    return box;
}

} // namespace

DesktopTopBar::DesktopTopBar(std::function<void()> onCreate, QWidget *parent) : KitWidget(parent)
{
    setObjectName(QStringLiteral("desktopTopBar"));
    m_title = TextSpanView::plain(localised(&Translations::items), [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); });
    m_title->setObjectName(QStringLiteral("topBarTitle"));
    m_titleGap = gapWidget(Spacing::xLarge);

    m_search = new ItemsSearchField(CTextInputSize::compact);
    auto *searchTarget = new ThemedShowcase(ShowcaseKeys::searchInput(), localised(&Translations::tourSearchTitle),
                                            localised(&Translations::tourSearchDescription), m_search);
    // The limits sit on the showcase wrapper, since the wrapper and not the field is the row's
    // item. Set on the field alone, they would not stop the wrapper from growing past 400.
    searchTarget->setMaximumWidth(searchMaxWidth);
    searchTarget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spacer = new QWidget;
    m_spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    m_filterSlot = new QWidget;
    Row{}.attachTo(m_filterSlot); // the filter button is replaced as the filter count changes

    m_create = new CButton(CButtonType::primary, CButtonSize::medium, localised(&Translations::createItem), std::move(onCreate));
    m_create->setObjectName(QStringLiteral("createItem"));
    m_create->setIcon(CIcons::plus);
    auto *createTarget = new ThemedShowcase(ShowcaseKeys::fabButton(), localised(&Translations::tourQuickCreateTitle),
                                            localised(&Translations::tourQuickCreateDescription), m_create);

    // The search field takes the free width first, up to its 400; the spacer only what is left
    // beyond that (shared 3 to 1, the field stayed far below its 400 beside the detail panel).
    // The gaps are widgets, as the title's is hidden and resized with the mode.
    m_row = Row{m_title, m_titleGap, grow(searchTarget), gapWidget(Spacing::medium), m_spacer, m_filterSlot, gapWidget(Spacing::small), createTarget}
                .margins(Spacing::large, 32, Spacing::large, Spacing::medium)
                .attachTo(this);

    // The explicit call builds the first button without waiting for the count to change; the
    // listener handles later changes. m_bound is set first, as rebuildFilterButton returns at once
    // without it.
    ConsumerView::bind(this, [this](ViewRef &ref) {
        m_bound = true;
        ref.listen(activeFilterCountProvider, [this](const int &) { rebuildFilterButton(); });
        rebuildFilterButton();
    });
}

DesktopTopBar::~DesktopTopBar() = default;

// Null until the binding has run. Each rebuild replaces the widget, so callers should ask again
// rather than keep the pointer.
QWidget *DesktopTopBar::filterButton() const
{
    return m_filter;
}

void DesktopTopBar::openFilterSheet()
{
    // The current filter is the start; the applied one replaces the whole filter, as it is.
    const QPointer<DesktopTopBar> self(this);
    SelectItemsFilterSheetAction(
        this,
        [self](const ItemsFilter &filter) {
            // The sheet's answer may come after the bar is gone. The guarded pointer is null by
            // then and the answer is dropped.
            if (self)
                ProviderScope::of(self).notifier(itemsFilterProvider).setState(filter);
        },
        ProviderScope::of(this).read(itemsFilterProvider))
        .show();
}

// Makes a new button for the current count and mode and puts it in the slot in place of the old
// one. Four shapes are possible: compact gives a bare funnel icon for count 0 and the count chip
// otherwise; wide gives a tertiary button with the funnel for 0 and a secondary one led by the
// chip otherwise.
void DesktopTopBar::rebuildFilterButton()
{
    // A resize may arrive before the binding. applyMode has then already stored the mode, and the
    // binding's own call builds the button with it.
    if (!m_bound)
        return;
    const int count = ProviderScope::of(this).read(activeFilterCountProvider);
    QWidget *button = nullptr;
    const auto open = [this] { openFilterSheet(); };
    // In compact mode the chip is the whole button, in wide mode it leads the button's label. It
    // carries the tap handler itself, so it opens the sheet in both places.
    const auto chip = [count, open] {
        auto *c = new CChip(CChipType::big, UiText(QString::number(count)), screen_icons::funnel, std::nullopt, open);
        c->setObjectName(QStringLiteral("filterCountChip"));
        return c;
    };
    if (m_compact) {
        button = count == 0 ? static_cast<QWidget *>(new CIconButton(screen_icons::funnel, open, CIconButtonSize::medium, QMargins(12, 12, 12, 12)))
                            : chip();
    } else {
        auto *wide = new CButton(count == 0 ? CButtonType::tertiary : CButtonType::secondary, CButtonSize::medium,
                                 localised(&Translations::itemsFiltration), open);
        if (count == 0)
            wide->setIcon(screen_icons::funnel);
        else
            wide->setLeading(chip());
        button = wide;
    }
    // The compact chip keeps the name it was given above; the other shapes have none yet and
    // become filterButton.
    button->setObjectName(button->objectName().isEmpty() ? QStringLiteral("filterButton") : button->objectName());
    // There is no old button on the first build. Later ones are hidden at once, so old and new are
    // not seen side by side, and deleted only when control returns to the event loop, so that a
    // handler of the old button still running can finish.
    if (m_filter) {
        m_filterSlot->layout()->removeWidget(m_filter);
        m_filter->hide();
        m_filter->deleteLater();
    }
    m_filter = button;
    m_filterSlot->layout()->addWidget(button);
    // Shown at once (a widget added to a shown layout is otherwise shown only in a later turn),
    // so that the frame painted next already holds it.
    button->show();
}

void DesktopTopBar::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    applyMode();
}

// Compares the width left between the row's side margins with the two limits, both exclusive:
// content of 800 is still wide, 700 is compact with a title, 599 is compact and narrow. As the
// narrow limit is the lower one, narrow implies compact.
void DesktopTopBar::applyMode()
{
    const int content = contentsRect().width() - m_row->contentsMargins().left() - m_row->contentsMargins().right();
    const bool compact = content < compactBelow;
    const bool narrow = content < narrowBelow;
    // Most steps of a window drag stay in one mode, and this skips them. m_modeKnown lets the
    // first call through even when both flags equal their initial false, so the title and its gap
    // are set up once in any case.
    if (m_modeKnown && compact == m_compact && narrow == m_narrow)
        return;
    // The filter button depends on compact alone. Going from 700 to 550 changes narrow but keeps
    // the button, while the first call counts as a change.
    const bool compactChanged = !m_modeKnown || compact != m_compact;
    m_modeKnown = true;
    m_compact = compact;
    m_narrow = narrow;
    m_title->setVisible(!narrow);
    m_titleGap->setVisible(!narrow);
    m_titleGap->setFixedWidth(compact ? 12 : 24);
    m_title->setBuilder([compact](const CustomColorScheme &s) {
        return TextSpan{localised(&Translations::items), compact ? s.textStyles.bold16Primary() : s.textStyles.bold20Primary(), {}};
    });
    // Without the spacer the search field is the only growing item, so it gets the free width to
    // itself.
    m_spacer->setVisible(!compact);
    m_create->setIcon(compact ? IconData{} : CIcons::plus);
    if (compactChanged)
        rebuildFilterButton();
}

// The divider is the bottom pixel row and is drawn second, as the background fill covers the full
// rectangle.
void DesktopTopBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CustomColorScheme &s = scheme();
    painter.fillRect(rect(), s.background);
    painter.fillRect(QRect(0, height() - 1, width(), 1), s.divider);
}

} // namespace tovrik
