/*
 * Reads the label use cases through their providers, with the repositories, the tracker and the
 * logging service replaced by the fixture's. One test goes through a refused move, a watched list
 * of tags and a recorded tag change, to show that the providers pass these dependencies on.
 */
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"

#include "tovrik/application/use_cases/labels/set_item_tags.h"
#include "tovrik/application/use_cases/labels/validate_label_hierarchy.h"
#include "tovrik/application/use_cases/use_case_fixture.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

using namespace testsupport;
using namespace tovrik;

namespace {

TEST_F(UseCaseFixture, LabelUseCaseProvidersWorkOverTheGivenRepositories)
{
    auto container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
        labelsRepositoryProvider.overrideWithValue(labels),
        labelHierarchyRepositoryProvider.overrideWithValue(hierarchy),
        itemsLabelsRepositoryProvider.overrideWithValue(itemsLabels),
        changelogTrackerProvider.overrideWithValue(tracker),
        loggingServiceProvider.overrideWithValue(loggingService),
    });

    const auto moved = await(container->read(validateLabelHierarchyProvider)->call("home", QString("kitchen")).run());
    ASSERT_TRUE(moved.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const CircularReferenceError>(moved.left()));

    const LabelsFilter tags{.type = LabelType::tag};
    // Two filters built separately but with equal content must give the same key.
    EXPECT_EQ(watchLabelsCallProvider(tags).key(), watchLabelsCallProvider(LabelsFilter{.type = LabelType::tag}).key());
    std::optional<QList<Label>> value;
    // Loading states are skipped, so `value` stays empty until there is a result to wait for.
    auto subscription = container->listen(
        watchLabelsCallProvider(tags), [&](const foundation::AsyncValue<QList<Label>> &async) { if (!async.isLoading()) value = async.valueOrNull(); },
        {.fireImmediately = true});
    ASSERT_TRUE(processEventsUntil([&] { return value.has_value(); }));
    ASSERT_EQ(value->size(), 2);
    EXPECT_EQ(value->at(0).name, "Blue");

    // Item b has no tags so far, so setting Red is a real change and gets recorded.
    ASSERT_TRUE(await(container->read(setItemTagsProvider)->call("b", {"red"}).run()).isRight());
    EXPECT_EQ(awaitEntries(1).at(0).elementId, "b");
    // The subscription ends before its container, and both while the fixture's repositories still
    // exist.
    subscription.close();
    container.reset();
}

} // namespace
