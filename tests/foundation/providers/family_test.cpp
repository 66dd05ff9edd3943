/*
 * Exercises providers that take an argument, where the argument's value selects the instance.
 * Equal arguments lead to one build, one stream subscription and one notifier state, and different
 * arguments stay apart. Lifetime is also counted per argument, so closing one listener must not
 * release what another still uses.
 */
#include "foundation/providers/providers.h"
#include "foundation/stream_controller.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace foundation;
using testsupport::drainEvents;

namespace {

struct ItemsFilter {
    QString search;
    int limit = 0;
    bool operator==(const ItemsFilter &) const = default;
};

// Uses the same fields as operator==, so equal filters get equal hashes. A field added to the
// struct joins the defaulted comparison by itself, but has to be added here by hand.
size_t qHash(const ItemsFilter &filter, size_t seed = 0) { return qHashMulti(seed, filter.search, filter.limit); }

} // namespace

TEST(FamilyTest, EqualArgumentsShareOneInstance)
{
    QList<ItemsFilter> built;
    const FamilyProvider<QString, ItemsFilter> describe("describeFilterProvider", [&](Ref &, const ItemsFilter &f) {
        built << f;
        return f.search + "/" + QString::number(f.limit);
    });
    ProviderContainer container;
    auto one = container.listen(describe(ItemsFilter{"milk", 10}), [](const QString &) {});
    auto two = container.listen(describe(ItemsFilter{"milk", 10}), [](const QString &) {});
    EXPECT_EQ(container.read(describe(ItemsFilter{"milk", 10})), "milk/10");
    EXPECT_EQ(container.read(describe(ItemsFilter{"milk", 20})), "milk/20");
    // Four uses with two distinct arguments, limit 10 three times and limit 20 once, make two
    // builds.
    EXPECT_EQ(built.size(), 2);

    one.close();
    drainEvents();
    EXPECT_TRUE(container.exists(describe(ItemsFilter{"milk", 10}))) << "still watched by the second listener";
    // This one was merely read, so draining the events released it.
    EXPECT_FALSE(container.exists(describe(ItemsFilter{"milk", 20})));
}

TEST(FamilyTest, EqualArgumentsShareOneStreamSubscription)
{
    int subscriptions = 0;
    StreamController<int> source({[&] { ++subscriptions; }, {}});
    const StreamFamilyProvider<int, QString> watchItems("watchItemsCallProvider",
                                                        [&](Ref &, const QString &) { return source.stream(); });
    ProviderContainer container;
    auto a = container.listen(watchItems("milk"), [](const AsyncValue<int> &) {});
    // A literal and a QString with the same text are the same argument, so this joins the existing
    // subscription.
    auto b = container.listen(watchItems(QStringLiteral("milk")), [](const AsyncValue<int> &) {});
    EXPECT_EQ(subscriptions, 1);
    auto c = container.listen(watchItems("bread"), [](const AsyncValue<int> &) {});
    source.add(3);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return container.read(watchItems("bread")).hasValue(); }));
    // Both members listen to the one source, so the 3 sent for "bread" reaches "milk" as well.
    EXPECT_EQ(container.read(watchItems("milk")).valueOrNull(), 3);
}

TEST(FamilyTest, OverridesReplaceTheWholeFamilyOrOneMember)
{
    const FamilyProvider<int, int> square("squareProvider", [](Ref &, const int &n) { return n * n; });
    ProviderContainer container({
        square.overrideWith([](Ref &, const int &n) { return -n; }),
        square(3).overrideWithValue(99),
    });
    EXPECT_EQ(container.read(square(2)), -2);
    EXPECT_EQ(container.read(square(3)), 99);
}

namespace {

class TallyNotifier : public Notifier<int> {
public:
    // The argument comes in through the constructor because build() receives nothing but the Ref.
    explicit TallyNotifier(int start) : m_start(start) {}
    int build(Ref &) override { return m_start; }
    void add(int n) { setState(state() + n); }

private:
    int m_start;
};

} // namespace

TEST(FamilyTest, NotifierFamilyGivesEachArgumentItsOwnState)
{
    const NotifierFamilyProvider<TallyNotifier, int> tally(
        "tallyProvider", [](const int &start) { return std::make_unique<TallyNotifier>(start); });
    ProviderContainer container;
    auto keepTen = container.listen(tally(10), [](const int &) {});
    auto keepTwenty = container.listen(tally(20), [](const int &) {});
    // Changes the state of one member: 10 + 5 = 15, while the member for 20 keeps its start value.
    container.notifier(tally(10)).add(5);
    EXPECT_EQ(container.read(tally(10)), 15);
    EXPECT_EQ(container.read(tally(20)), 20);
}
