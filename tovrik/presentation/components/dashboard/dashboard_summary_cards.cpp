/*
 * Shows the inventory's totals as a grid of four cards under a heading. A ConsumerView watches the
 * statistics provider and makes the whole grid anew on each build, so the value, the loading state
 * and the tap handlers of the cards always come from the same reading. Taps lead to an item sheet
 * with a filter or to a label selection sheet.
 */
#include "tovrik/presentation/components/dashboard/dashboard_summary_cards.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/presentation/components/dashboard/dashboard_card_grid.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_labels_sheet_action.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/charts/c_stat_card.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The title is resolved to plain text at the moment of the tap, in the language the context shows
// then.
void openSummaryItems(QWidget *context, const UiText &title, const ItemsFilter &filter)
{
    openDrillDown(context, textIn(context, title), filter);
}

void openSummaryLabels(QWidget *context, LabelType type, const UiText &title)
{
    // The ordinary mode: one label confirmed filters the items screen by it.
    SelectLabelsSheetAction(context, type, {}, true, std::nullopt, false, title, false).show();
}

} // namespace

DashboardSummaryCards::DashboardSummaryCards(QWidget *parent) : QWidget(parent)
{
    auto *cards = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const auto stats = ref.watch(dashboardStatsProvider);
        // Loading counts only while there is no value yet, so a refresh that still holds the
        // earlier numbers keeps showing them.
        const bool loading = stats.isLoading() && !stats.hasValue();
        // An error wins over a value that may still be held: the cards then show a dash and take
        // no taps.
        const std::optional<DashboardStats> value = stats.hasError() ? std::nullopt : stats.valueOrNull();
        // The pointer to member picks which total to print. A total of 0 prints as 0, and only a
        // missing value prints as a dash.
        const auto text = [&](qint64 DashboardStats::*field) { return value ? QString::number((*value).*field) : QStringLiteral("-"); };
        // Without a value the card receives an empty function instead of a handler, so no sheet
        // opens from a card that shows a dash.
        const auto tap = [&](std::function<void()> open) { return value ? std::move(open) : std::function<void()>(); };
        QPointer<QWidget> self(this);
        // The total count card sets no restriction on the items. It only sorts them by count,
        // largest first.
        ItemsFilter byCount;
        byCount.sortBy = ItemSortField::count;
        byCount.descending = true;
        QList<QWidget *> cards{
            new CStatCard(localised(&Translations::items), text(&DashboardStats::totalItems), CIcons::package, CAccentColor::primary,
                          tap([self] { if (self) openSummaryItems(self, localised(&Translations::items), ItemsFilter{}); }), loading),
            new CStatCard(localised(&Translations::statisticsTotalCount), text(&DashboardStats::totalCount), CIcons::hash,
                          CAccentColor::green,
                          tap([self, byCount] { if (self) openSummaryItems(self, localised(&Translations::statisticsTotalCount), byCount); }),
                          loading),
            new CStatCard(localised(&Translations::locations), text(&DashboardStats::locationCount), CIcons::mapPin, CAccentColor::orange,
                          tap([self] { if (self) openSummaryLabels(self, LabelType::location, localised(&Translations::filterByLocation)); }),
                          loading),
            new CStatCard(localised(&Translations::types), text(&DashboardStats::typeCount), CIcons::tag, CAccentColor::purple,
                          tap([self] { if (self) openSummaryLabels(self, LabelType::type, localised(&Translations::filterByType)); }), loading),
        };
        // Names are matched to cards by index, so both lists must keep the same order and length.
        // A fifth card without a fifth name would read past the end of this array.
        const char *names[] = {"summaryItems", "summaryTotalCount", "summaryLocations", "summaryTypes"};
        for (int i = 0; i < cards.size(); ++i)
            cards[i]->setObjectName(QLatin1String(names[i]));
        return new DashboardCardGrid(cards);
    });
    Column{new CLabel(localised(&Translations::statisticsOverview), {.leadingIcon = CIcons::package}), gap(12), cards, stretch()}
        .attachTo(this);
}

} // namespace tovrik
