/*
 * Checks how toggling and clearing change the item selection, and that its provider is released
 * from the container once nothing listens to it.
 */
#include "tovrik/presentation/providers/selected_item.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

TEST(SelectedItemTest, TogglesClearsAndIsReleasedWhenUnwatched)
{
    foundation::ProviderContainer container;
    // This subscription keeps the provider in the container until it is closed at the end. Its
    // callback is empty because the test reads the values directly, and `selection` refers to a
    // notifier that must not be used after the release.
    auto watching = container.listen(selectedItemProvider, [](const std::optional<QString> &) {});
    SelectedItem &selection = container.notifier(selectedItemProvider);
    EXPECT_EQ(container.read(selectedItemProvider), std::nullopt);

    selection.toggle("a");
    EXPECT_EQ(container.read(selectedItemProvider), QString("a"));
    selection.toggle("b"); // another item replaces the selection
    EXPECT_EQ(container.read(selectedItemProvider), QString("b"));
    selection.toggle("b"); // the selected one again clears it
    EXPECT_EQ(container.read(selectedItemProvider), std::nullopt);
    selection.toggle("c");
    selection.clear();
    EXPECT_EQ(container.read(selectedItemProvider), std::nullopt);

    container.notifier(selectedItemProvider).toggle("d");
    watching.close();
    QCoreApplication::processEvents(); // releases run on the next pass
    EXPECT_FALSE(container.exists(selectedItemProvider));
}

} // namespace
