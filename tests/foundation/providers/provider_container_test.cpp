#include "foundation/providers/providers.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {
const StateProvider<int> countProvider("countProvider", [](Ref &) { return 1; });
const Provider<int> doubledProvider("doubledProvider", [](Ref &ref) { return ref.watch(countProvider) * 2; });
} // namespace

TEST(ProviderContainerTest, Smoke)
{
    ProviderContainer container;
    EXPECT_EQ(container.read(doubledProvider), 2);
    QList<int> seen;
    auto sub = container.listen(doubledProvider, [&](const int &v) { seen << v; });
    container.notifier(countProvider).setState(5);
    EXPECT_EQ(seen, QList<int>{10});
}
