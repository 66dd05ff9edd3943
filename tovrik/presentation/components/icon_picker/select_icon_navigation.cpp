/*
 * Builds a column of category buttons and keeps one of them highlighted as the list beside it
 * scrolls. A button's position serves as its category's index and as the list's entry index, so
 * the list must hold the same categories in the same order. A tap only asks the list controller to
 * scroll; the scroll signals that follow make the rail ask for the visible range and move the
 * highlight.
 */
#include "tovrik/presentation/components/icon_picker/select_icon_navigation.h"

#include "tovrik/presentation/components/icon_picker/category_list_controller.h"
#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/scroll_controller.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

namespace tovrik {

using tovrik_ui::CustomColorScheme;
using tovrik_ui::Column;
using tovrik_ui::LayoutItem;

namespace {
constexpr int kScrollDurationMs = 250;
// Slightly negative, so the scroll ends just past the target's top edge and the entry before it is
// fully out of view.
constexpr qreal kAlignment = -0.005;
} // namespace

SelectIconNavigation::SelectIconNavigation(CategoryListController *listController,
                                           std::shared_ptr<tovrik_ui::ScrollController> scrollController,
                                           tovrik_ui::CSurfaceType, const QList<SelectionIconCategory> &categories,
                                           QWidget *parent)
    : QWidget(parent), m_listController(listController), m_scrollController(std::move(scrollController))
{
    setFixedWidth(railWidth);
    QList<LayoutItem> buttons;
    for (int i = 0; i < categories.size(); ++i) {
        // For a category without icons this yields a default icon instead of reading past the end.
        const tovrik_ui::IconData icon = categories[i].icons.value(0);
        // Both colours are functions that compare the index with the current one when asked, so
        // moving the highlight takes only a new index and a repaint.
        auto *button = new ThemedColoredIconButton(
            tovrik_ui::CColoredButtonType::big,
            [this, i](const CustomColorScheme &s) { return i == m_current ? s.orange : s.surfaceElevated; }, icon,
            [this, i](const CustomColorScheme &s) { return i == m_current ? s.background : s.textTertiary; },
            [this, i] {
                if (m_listController)
                    m_listController->animateTo(i, kScrollDurationMs, tovrik_ui::curves::easeInOut, kAlignment);
            });
        button->setEntry(tovrik_ui::CEntryType::fadeScale, tovrik_ui::CAnimationConfig::calculateStaggerDelay(i));
        buttons.append(tovrik_ui::aligned(button, Qt::AlignHCenter));
        m_buttons.append(button);
    }
    buttons.append(tovrik_ui::stretch());

    auto *surface = new tovrik_ui::CSurface(tovrik_ui::CSurfaceType::input, new tovrik_ui::SegmentScrollView(Column(buttons).spacing(16).widget()));
    surface->setPadding(QMargins(12, 12, 12, 12));
    Column{surface}.attachTo(this);

    if (m_scrollController)
        m_listener = connect(m_scrollController.get(), &tovrik_ui::ScrollController::scrolled, this, &SelectIconNavigation::onScrolled);
}

SelectIconNavigation::~SelectIconNavigation()
{
    // The scroll controller is shared and may outlive the rail, so the connection is ended here.
    disconnect(m_listener);
}

void SelectIconNavigation::onScrolled()
{
    if (!m_listController)
        return;
    const std::optional<CategoryListController::Range> range = m_listController->visibleRange();
    // Most scroll steps stay within one category; leaving early spares repainting every button for
    // them.
    if (!range || range->first == m_current)
        return;
    m_current = range->first;
    for (ThemedColoredIconButton *button : std::as_const(m_buttons))
        button->update();
}

} // namespace tovrik
