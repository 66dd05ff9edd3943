/*
 * Lays out the icon categories as a lazily built, scrolling list with a navigation rail at its
 * side. The scroll controller is shared by the list view and the rail, and the list controller
 * turns the rail's taps into scrolling, so both are set up before the rail is created. Blocks are
 * built on demand from the stored categories and the current selection, while their heights are
 * worked out without building them.
 */
#include "tovrik/presentation/components/icon_picker/select_icon_page_body.h"

#include "tovrik/presentation/components/icon_picker/category_list_controller.h"
#include "tovrik/presentation/components/icon_picker/select_icon_navigation.h"
#include "tovrik/presentation/components/pickers/labeled_icon_select.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/extra/c_colored_icon_button_vertical_grid.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/scroll_controller.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

namespace tovrik {

namespace {
constexpr int kHeaderGap = 12;
constexpr int kRailGap = 16;
} // namespace

SelectIconPageBody::SelectIconPageBody(QList<SelectionIconCategory> categories, tovrik_ui::IconData selectedIcon,
                                       tovrik_ui::CSurfaceType surfaceType,
                                       std::function<void(const tovrik_ui::IconData &)> onSelect, QWidget *parent)
    : QWidget(parent), m_categories(std::move(categories)), m_selected(selectedIcon), m_onSelect(std::move(onSelect)),
      m_scrollController(std::make_shared<tovrik_ui::ScrollController>()),
      m_listController(new CategoryListController(this))
{
    // Measures the one-line category header, so unbuilt blocks count with their real height and a
    // jump to a distant category lands exactly.
    m_headerProbe = new tovrik_ui::CLabel(m_categories.isEmpty() ? tovrik_ui::UiText() : m_categories.first().title, {}, this);
    m_headerProbe->hide();

    // The height function uses the header probe, which therefore has to exist before the list
    // does.
    m_list = new tovrik_ui::LazyColumn(
        int(m_categories.size()), [this](int index) { return buildBlock(index); },
        [this](int index, int width) { return blockHeight(index, width); });
    m_listView = new tovrik_ui::SegmentScrollView(m_list);
    m_listView->setController(m_scrollController);
    m_listController->attach(m_listView, m_list);
    m_navigation = new SelectIconNavigation(m_listController, m_scrollController, surfaceType, m_categories);

    tovrik_ui::Row{tovrik_ui::grow(m_listView), m_navigation}.spacing(kRailGap).attachTo(this);
}

SelectIconPageBody::~SelectIconPageBody() = default;

int SelectIconPageBody::blockHeight(int index, int width) const
{
    // Must add up to what a built block takes, or jumps to distant categories miss. With a header
    // of 20 and a grid of 99.2, rounded up to 100, the height is 20 + 12 + 100 + 32 = 164.
    const int header = m_headerProbe->heightForWidth(width);
    const int grid = int(std::ceil(tovrik_ui::CColoredIconButtonVerticalGrid::layoutFor(width, int(m_categories[index].icons.size())).height));
    return header + kHeaderGap + grid + blockGap;
}

QWidget *SelectIconPageBody::buildBlock(int index)
{
    // The selection is read when the block is built, so a block that comes into being after a
    // change already shows the new icon.
    auto *select = new LabeledIconSelect({
        .category = m_categories[index],
        .selectedIcon = m_selected,
        .header = nullptr,
        .onSelect =
            [this](const tovrik_ui::IconData &icon) {
                // Only reports the choice; the stored selection stays as it is until the caller
                // sets it.
                if (m_onSelect)
                    m_onSelect(icon);
            },
        .horizontal = false,
    });
    QWidget *block = tovrik_ui::Column{select}.margins(0, 0, 0, blockGap).widget();
    return new tovrik_ui::CEntryWrapper(block, tovrik_ui::CEntryType::fadeUp,
                                        tovrik_ui::CAnimationConfig::calculateStaggerDelay(index));
}

LabeledIconSelect *SelectIconPageBody::block(int index) const
{
    // The select sits inside the entry wrapper and its column, so it is searched for below the
    // row.
    QWidget *row = m_list->rowAt(index);
    return row ? row->findChild<LabeledIconSelect *>() : nullptr;
}

void SelectIconPageBody::setSelectedIcon(const tovrik_ui::IconData &icon)
{
    m_selected = icon;
    // Only built blocks need telling; the others take the stored selection when they are built.
    for (const int index : m_list->builtIndexes())
        if (LabeledIconSelect *select = block(index))
            select->setSelectedIcon(icon);
}

} // namespace tovrik
