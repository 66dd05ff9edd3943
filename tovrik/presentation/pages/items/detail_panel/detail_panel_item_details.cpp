/*
 * Shows one item as a fixed header above a slot that holds a single state view. Each event of the
 * item's stream is sorted in a fixed order: error, still loading, item missing, item present. The
 * first three put a simple view in the slot through showState(). A present item gets a scrolling
 * area once, and later events replace only the body inside it. m_state decides which of these
 * applies, so it must change together with the view.
 */
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_details.h"

#include "foundation/logging/logger.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/item_actions.h"
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_body.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace tovrik {

using namespace tovrik_ui;

// The item as its stream delivered it last.
struct LatestItem {
    // Empty before the first delivery and again when the stream reports that the item does not
    // exist.
    std::optional<ItemWithLabels> value;
};

namespace {

QWidget *centredState(QWidget *child)
{
    // Equal stretches above and below keep the child in the vertical middle of the slot.
    return Column{stretch(), aligned(child, Qt::AlignHCenter), stretch()}.widget();
}

} // namespace

// The actions are built from m_itemId because the parameter has been moved from by then; this
// relies on m_itemId being declared before m_actions.
DetailPanelItemDetails::DetailPanelItemDetails(QString itemId, QWidget *parent)
    : QWidget(parent), m_itemId(std::move(itemId)), m_latest(std::make_shared<LatestItem>()),
      m_actions(std::make_unique<ItemActions>(this, m_itemId,
                                            ItemActionsHost{.labelSheetName = QStringLiteral("label_selection_sheet"),
                                                            .confirmTextChanges = true,
                                                            // The panel shows its empty state.
                                                            .afterDelete = [this] { ProviderScope::of(this).notifier(selectedItemProvider).clear(); }}))
{
    setObjectName(QStringLiteral("detailPanelItemDetails"));
    auto *close = new CIconButton(CIcons::close, [this] { ProviderScope::of(this).notifier(selectedItemProvider).clear(); },
                                  CIconButtonSize::medium, QMargins(8, 8, 8, 8));
    close->setObjectName(QStringLiteral("detailPanelClose"));
    // Kept as a member because showState() adds views to it long after the constructor has
    // attached it.
    m_stateSlot = Column{}.layout(); // the loading, error or item view swaps in at run time
    Column{Row{TextSpanView::plain(localised(&Translations::details), [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }),
               stretch(), close}
               .margins(Spacing::large, 44, Spacing::large, Spacing::large),
           new CDivider, grow(m_stateSlot)}
        .attachTo(this);
    // The item's stream, from the first show on while the view lives.
    ConsumerView::bind(this, [this](ViewRef &ref) {
        const foundation::LoggerPtr logger = ref.read(loggerProvider);
        ref.listen(
            watchItemWithLabelsCallProvider(m_itemId),
            [this, logger](const foundation::AsyncValue<std::optional<ItemWithLabels>> &value) {
                // Tested first, so an event that carries both an error and an earlier value counts
                // as an error.
                if (value.hasError()) {
                    // The error's own text is for the log only.
                    logger->error(QStringLiteral("Failed to load the details of item ") + m_itemId, value.error(), value.stackTrace());
                    auto *text = TextSpanView::plain(localised(&Translations::errorLoadingData),
                                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
                    text->setObjectName(QStringLiteral("detailPanelError"));
                    showState(State::error, centredState(text));
                    return;
                }
                // A reload while the item is on screen leaves the body alone, which avoids a flash
                // of the spinner; from every other state the spinner is shown.
                if (!value.hasValue()) {
                    if (m_state != State::item)
                        showState(State::loading, centredState(new CLoadingIndicator(CLoadingIndicatorSize::medium)));
                    return;
                }
                // There are two levels of absence: hasValue() tells whether the stream has
                // delivered, and the inner optional whether the item exists.
                m_latest->value = *value.valueOrNull();
                if (!m_latest->value) {
                    // An empty widget clears the slot and moves the state away from item, so an
                    // item that comes back gets a new scrolling area.
                    showState(State::missing, new QWidget);
                    return;
                }
                // The item's first body enters; a body after a change of the item shows at once.
                const bool first = m_state != State::item;
                QWidget *body = Column{detailPanelItemBody(*m_latest->value, *m_actions, first)}.margins(Spacing::large).widget();
                if (first) {
                    // Created anew on each entry into the item state, because showState() disposes
                    // of the old area when another state takes over. m_scroll may therefore be
                    // used only while the state is item.
                    m_scroll = pageScrollArea();
                    showState(State::item, m_scroll);
                }
                // A new body in the same scrolling area: the scroll position stays.
                setPageScrollContent(m_scroll, body);
            },
            {.fireImmediately = true});
    });
}

DetailPanelItemDetails::~DetailPanelItemDetails() = default;

// Replaces the view on each call, even when the state is the same; a caller that wants to keep the
// view must not call it.
void DetailPanelItemDetails::showState(State state, QWidget *view)
{
    if (m_stateView) {
        // Deletion waits for the event loop, so the old view is hidden now to keep it from showing
        // beside the new one.
        m_stateView->hide();
        m_stateView->deleteLater();
    }
    m_state = state;
    m_stateView = view;
    m_stateSlot->addWidget(view);
}

} // namespace tovrik
