/*
 * Tests the filter row together with the providers it reads: stored settings, labels, organization
 * members and the items filter. Each test calls start first, which overrides those providers, and
 * only then mounts the row. Closing a chip is checked at the far end, either in
 * itemsFilterProvider or, when the row was given its own filter and callback, in that callback
 * with the provider left untouched. The last test changes the stored language under a mounted row.
 */
#include "item_fixtures.h"

#include "support/screen/screen_test.h"
#include "tovrik/presentation/stored_settings.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/filters/active_filter_chips.h"
#include "tovrik/presentation/components/filters/active_filters_row.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"

using namespace tovrik;
using namespace tovrik_ui;
using namespace itemstest;

namespace {

using LabelsValue = foundation::AsyncValue<QList<Label>>;
using MembersValue = foundation::AsyncValue<QList<MemberUser>>;

// The user id is longer than eight characters, so a test can tell the shortened id "user-012" from
// a resolved name.
const ItemsFilter kFilter{.locationIds = QStringList{"loc-1"}, .userIds = QStringList{"user-0123456789"}};

class ActiveFiltersRowTest : public testsupport::ScreenTest {
protected:
    // The parameter hides the fixture's labels list inside this function. Members stay loading
    // unless given, so the tests with sync off also show that the row does not wait for them.
    void start(LabelsValue labels, bool syncOn, MembersValue members = MembersValue::loading())
    {
        LocalSettings stored;
        stored.itemsFilter = kFilter;
        stored.isSyncEnabled = syncOn;
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        auto overrides = settings->overrides();
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        // The provider is keyed by its filter; the empty optional overrides the entry for labels
        // without one.
        overrides.push_back(watchLabelsCallProvider(std::optional<LabelsFilter>()).overrideWithValue(std::move(labels)));
        overrides.push_back(currentOrganizationIdProvider.overrideWithValue(QStringLiteral("org")));
        overrides.push_back(memberUsersStreamProvider(QStringLiteral("org")).overrideWithValue(std::move(members)));
        overrideProviders(overrides);
        setTexts(texts());
    }

    // Null until start has run, so a test may use it only after that call.
    std::unique_ptr<testsupport::StoredSettings> settings;
    const QList<Label> labels{label(QStringLiteral("loc-1"), QStringLiteral("Garage"), LabelType::location)};
};

TEST_F(ActiveFiltersRowTest, NothingShowsWhileTheLabelsLoad)
{
    start(LabelsValue::loading(), false);
    auto *row = mount(new ActiveFiltersRow);
    EXPECT_TRUE(row->chips()->chipIds().isEmpty());
    // An empty row must also take up no height.
    EXPECT_EQ(row->height(), 0);
}

TEST_F(ActiveFiltersRowTest, WithSyncOffUsersShowByTheirIdsAndRemovalReplacesTheItemsFilter)
{
    start(LabelsValue::data(labels), false);
    auto *row = mount(new ActiveFiltersRow);
    EXPECT_EQ(row->chips()->chipIds(), (QStringList{"locations", "users"}));
    EXPECT_EQ(row->findChild<CFilterChip *>(QStringLiteral("users"))->accessibleName(), QStringLiteral("Users: user-012"));
    row->findChild<CFilterChip *>(QStringLiteral("locations"))->pressClose();
    advance(1000);
    // Only the locations are gone; the user condition is still in the stored filter.
    EXPECT_EQ(container().read(itemsFilterProvider), kFilter.copyWith({.locationIds = std::optional<QStringList>()}));
}

TEST_F(ActiveFiltersRowTest, WithSyncOnTheRowWaitsForTheMembersAndNamesThem)
{
    MemberUser jana;
    jana.userId = QStringLiteral("user-0123456789");
    jana.name = QStringLiteral("Jana");
    // The member's id matches the one in kFilter, so the chip shows the name instead of the
    // shortened id.
    start(LabelsValue::data(labels), true, MembersValue::data({jana}));
    auto *row = mount(new ActiveFiltersRow);
    EXPECT_EQ(row->findChild<CFilterChip *>(QStringLiteral("users"))->accessibleName(), QStringLiteral("Users: Jana"));
}

TEST_F(ActiveFiltersRowTest, AGivenFilterAndCallbackLeaveTheItemsFilterAlone)
{
    start(LabelsValue::data(labels), false);
    std::optional<ItemsFilter> changed;
    // showAll is the one field set, so the row has a single sort chip, and removing it gives back
    // a default filter.
    const ItemsFilter own{.showAll = true};
    auto *row = mount(new ActiveFiltersRow(own, [&](const ItemsFilter &f) { changed = f; }));
    EXPECT_EQ(row->chips()->chipIds(), QStringList{"sort"});
    row->findChild<CFilterChip *>(QStringLiteral("sort"))->pressClose();
    advance(1000);
    // An empty optional is not equal to a filter, so this also fails when the callback never ran.
    EXPECT_EQ(changed, ItemsFilter{});
    EXPECT_EQ(container().read(itemsFilterProvider), kFilter);
}

TEST_F(ActiveFiltersRowTest, TheChipsFollowALanguageSwitch)
{
    start(LabelsValue::data(labels), false);
    auto *row = mount(new ActiveFiltersRow);
    // Starting from the current settings keeps the stored filter, and with it the users chip that
    // is read at the end.
    LocalSettings czech = settings->current();
    czech.locale = QStringLiteral("cs");
    testsupport::await(AppLocale(AppLocale::cs).build()); // as the language setting does before storing
    testsupport::await(settings->service->updateSettings(czech));
    advance(1000);
    // No setTexts call and no new mount happen here: the row picks up the language from the
    // settings alone.
    EXPECT_EQ(row->findChild<CFilterChip *>(QStringLiteral("users"))->accessibleName(), QStringLiteral("Vybrat uživatele: user-012"));
}

} // namespace
