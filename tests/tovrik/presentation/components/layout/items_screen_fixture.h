/*
 * Puts the items screen on a list in memory, so tests choose the data and the clock. start()
 * gathers the provider overrides and passes them to the base, and the tests call it before they
 * mount a widget or touch container(). The item callbacks capture the fixture and read `items`
 * when they run, so other data has to be put there before the providers are first read. The full
 * list and the id list both come from found(), which keeps them in step for a given filter.
 */
#pragma once

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/seed_data/demo_tour_data.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/stored_settings.h"

#include "support/screen/screen_test.h"

namespace layouttest {

// The items screen over stored settings, with the register's items and labels served from
// memory: the demo data set, filtered by name for a search, and each item by its id.
class ItemsScreenTest : public testsupport::ScreenTest {
protected:
    void start(const tovrik::LocalSettings &stored = {}, std::vector<foundation::ProviderOverride> extra = {})
    {
        // Held in a member, so it lives on after this call for as long as the fixture does.
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        auto overrides = settings->overrides();
        for (auto &o : extra)
            overrides.push_back(std::move(o));
        // Delays taken from this provider run out through advance() and not by real waiting.
        overrides.push_back(tovrik::timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        overrides.push_back(tovrik::watchItemsWithLabelsCallProvider.overrideWith(
            [this](foundation::Ref &, const std::optional<tovrik::ItemsFilter> &filter) {
                return foundation::Stream<QList<tovrik::ItemWithLabels>>::value(found(filter));
            }));
        // The items screen's list by window over the same items.
        overrides.push_back(tovrik::watchItemIdsCallProvider.overrideWith(
            [this](foundation::Ref &, const std::optional<tovrik::ItemsFilter> &filter) {
                return foundation::Stream<tovrik::ItemIdsReading>::value(tovrik::itemIdsOf(found(filter)));
            }));
        // Rows are read from the whole list: the ids above have already been through the filter.
        overrides.push_back(tovrik::itemRowsReaderProvider.overrideWith([this](foundation::Ref &) { return tovrik::itemRowsReaderOver(items); }));
        overrides.push_back(tovrik::watchItemWithLabelsCallProvider.overrideWith([this](foundation::Ref &, const QString &id) {
            // The local `found` hides the method of that name. An unknown id gives nullopt, and an
            // item that the filter leaves out is still found.
            const auto found = std::find_if(items.cbegin(), items.cend(), [&](const tovrik::ItemWithLabels &e) { return e.item.id == id; });
            return foundation::Stream<std::optional<tovrik::ItemWithLabels>>::value(
                found == items.cend() ? std::nullopt : std::optional<tovrik::ItemWithLabels>(*found));
        }));
        overrides.push_back(tovrik::watchLabelsCallProvider.overrideWith([](foundation::Ref &, const std::optional<tovrik::LabelsFilter> &) {
            return foundation::Stream<QList<tovrik::Label>>::value(tovrik::DemoTourData::getLabels());
        }));
        // The organisation history opened from the menus: no entries.
        overrides.push_back(tovrik::watchOrganizationChangelogCallProvider.overrideWith([](foundation::Ref &, const tovrik::OrganizationChangelogQuery &) {
            return foundation::Stream<QList<tovrik::ChangelogWithRelatedData>>::value({});
        }));
        overrideProviders(std::move(overrides));
        setTexts(testsupport::appTexts());
        host().setMargins(0);
    }
    // Only the search query counts here; locations, types, tags and showAll change nothing.
    // Without a filter or a query the null string is contained in every name, so the whole list
    // comes back.
    QList<tovrik::ItemWithLabels> found(const std::optional<tovrik::ItemsFilter> &filter) const
    {
        QList<tovrik::ItemWithLabels> shown;
        const QString query = filter ? filter->searchQuery.value_or(QString()) : QString();
        for (const tovrik::ItemWithLabels &entry : items) {
            if (entry.item.name.contains(query, Qt::CaseInsensitive))
                shown.append(entry);
        }
        return shown;
    }
    tovrik::ItemsFilterNotifier &filter() { return container().notifier(tovrik::itemsFilterProvider); }
    // The one of the widgets named `name` below `root` that is on screen (each layout has its own).
    template <typename W>
    W *shown(QWidget *root, const QString &name)
    {
        // A null name matches every W. isVisible() is false below a hidden parent, which rules out
        // the layout that is not showing.
        for (W *w : root->findChildren<W *>(name)) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }

    QList<tovrik::ItemWithLabels> items = tovrik::DemoTourData::getItemsWithLabels();
    std::unique_ptr<testsupport::StoredSettings> settings;
};

} // namespace layouttest
