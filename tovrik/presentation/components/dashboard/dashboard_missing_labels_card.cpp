/*
 * Shows how many items lack labels, as cards that open the items concerned. A fixed table ties
 * each group's name, title and look to the fields of the statistics that hold its count and ids,
 * and the builder walks it to make cards for the groups that have something to report. A click
 * passes the ids captured with the card to the drill-down. With no card to show, the section
 * shrinks to nothing.
 */
#include "tovrik/presentation/components/dashboard/dashboard_missing_labels_card.h"

#include "tovrik/application/use_cases/statistics/statistics_use_case_providers.h"
#include "tovrik/presentation/components/dashboard/dashboard_card_grid.h"
#include "tovrik/presentation/components/dashboard/drill_down_filters.h"
#include "tovrik/presentation/icons/screen_icons.h"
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

// One row of the table. Title, count and ids are pointers to members, so the same loop can read
// any group from a translations or statistics object that is only known later.
struct MissingLabelsGroup {
    const char *name;
    QString (Translations::*title)() const;
    qint64 MissingLabelsStats::*count;
    QStringList MissingLabelsStats::*itemIds;
    IconData icon;
    CAccentColor accent;
};

// The order here is the order of the cards. Count and ids of a row must belong to the same group,
// as nothing else ties them together.
const MissingLabelsGroup kMissingLabelsGroups[] = {
    {"missingAll", &Translations::statisticsMissingAll, &MissingLabelsStats::missingAllCount, &MissingLabelsStats::missingAllItemIds, CIcons::warningCircle,
     CAccentColor::red},
    {"missingLocation", &Translations::statisticsMissingLocation, &MissingLabelsStats::missingLocationCount,
     &MissingLabelsStats::missingLocationItemIds, CIcons::mapPin, CAccentColor::orange},
    {"missingType", &Translations::statisticsMissingType, &MissingLabelsStats::missingTypeCount, &MissingLabelsStats::missingTypeItemIds,
     CIcons::tag, CAccentColor::purple},
    {"missingTags", &Translations::statisticsMissingTags, &MissingLabelsStats::missingTagsCount, &MissingLabelsStats::missingTagsItemIds,
     screen_icons::hashStraight, CAccentColor::yellow},
};

// The filter lists the ids themselves, so it shows exactly the items counted when the card was
// built. The title is resolved at the click and serves both as heading and as the value of the
// filter's context entry.
void showMissingItems(QWidget *context, const UiText &title, const QStringList &itemIds)
{
    if (itemIds.isEmpty())
        return;
    ItemsFilter filter;
    filter.ids = itemIds;
    const QString shown = textIn(context, title);
    openDrillDown(context, shown, filter, QList<FilterContextEntry>{{textIn(context, localised(&Translations::filterContextMissing)), shown}});
}

} // namespace

DashboardMissingLabelsCard::DashboardMissingLabelsCard(QWidget *parent) : QWidget(parent)
{
    Column{new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const auto stats = ref.watch(watchMissingLabelsStatsCallProvider);
        // After an error an older value is dropped too, which leaves no cards.
        const std::optional<MissingLabelsStats> value = stats.hasError() ? std::nullopt : stats.valueOrNull();
        QList<QWidget *> cards;
        const QPointer<QWidget> self(this);
        for (const MissingLabelsGroup &group : kMissingLabelsGroups) {
            // The value is tested first, since the count can only be read when there is one.
            // Groups with a count of zero get no card, so counts of 0, 3, 0 and 2 give two cards.
            if (!value || (*value).*group.count < 1)
                continue;
            const UiText title = localised(group.title);
            // The ids are copied into the handler because the statistics are local to this run of
            // the builder.
            auto *card = new CStatCard(title, QString::number((*value).*group.count), group.icon, group.accent,
                                       [self, title, ids = (*value).*group.itemIds] { if (self) showMissingItems(self, title, ids); }, false);
            card->setObjectName(QLatin1String(group.name));
            cards.append(card);
        }
        // True while loading, after an error and when no group has items; the heading is then left
        // out as well.
        if (cards.isEmpty()) {
            // No size: the dashboard leaves no place and no gap for it.
            auto *nothing = new QWidget;
            nothing->setFixedSize(0, 0);
            return nothing;
        }
        // The grid takes over the cards as their parent and gets its height from their number.
        return Column{new CLabel(localised(&Translations::statisticsMissingLabels),
                                 {.description = localised(&Translations::statisticsMissingLabelsSubtitle),
                                  .leadingIcon = CIcons::warning}),
                      gap(12), new DashboardCardGrid(cards)}
            .widget();
    })}
        .attachTo(this);
}

} // namespace tovrik
