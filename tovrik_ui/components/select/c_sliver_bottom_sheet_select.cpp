/*
 * Lays out a selection list as one column: optional search input and header at the top, then a
 * body that shows a single state. The constructor does all the work, and the pointer of the chosen
 * state is set while the others stay null.
 */
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"

#include "tovrik_ui/components/charts/c_chart_empty_state.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CSliverBottomSheetSelect::CSliverBottomSheetSelect(const Config &config, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);
    if (config.searchInput || config.header) {
        auto *top = new QVBoxLayout;
        top->setContentsMargins(16, 0, 16, 0);
        top->setSpacing(0);
        if (config.searchInput) {
            top->addWidget(config.searchInput);
            top->addSpacing(24);
        }
        if (config.header) {
            top->addWidget(config.header);
            top->addSpacing(16);
        }
        column->addLayout(top);
    }
    auto *body = new QVBoxLayout;
    // A negative padding counts as 0.
    body->setContentsMargins(16, 0, 16, std::max(0, config.bottomPadding));
    body->setSpacing(0);
    // The order of the branches is the priority: loading hides existing entries, and a windowed
    // source wins over `items`. With a count of 0 the windowed source is passed over, so `items`
    // and then the empty text get their turn.
    if (config.isLoading) {
        m_spinner = new ProgressSpinner(CChartEmptyState::spinnerSize);
        body->addWidget(m_spinner, 0, Qt::AlignHCenter);
    } else if (config.entryAt && config.count > 0) {
        m_list = windowedEntryTileList(config.count, config.entryAt, config.onTap);
        body->addWidget(m_list);
    } else if (!config.items.isEmpty()) {
        m_list = entryTileList(flattenItems(config.items), config.onTap);
        body->addWidget(m_list);
    } else if (config.emptyText) {
        m_emptyState = new CChartEmptyState(emptyStateHeight, false, config.emptyText);
        body->addWidget(m_emptyState);
    }
    column->addLayout(body);
}

} // namespace tovrik_ui
