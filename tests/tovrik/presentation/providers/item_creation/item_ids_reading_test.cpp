// The items list's readings of its ids: the first page, then the whole list, read only once the
// page's view says the page is painted, or at once when the page's read fails (so that the whole
// list's longer read holds up neither the page, nor the reading of its rows, nor its painting).

#include "item_creation_fixture.h"

#include "tovrik/application/use_cases/labels/watch_items_with_labels.h"
#include "tovrik/application/use_cases/use_case_logging.h"

#include <QPromise>

namespace {

using namespace tovrik;
using creationtest::ScriptedItemsLabels;

// The register's repository with a first page that answers when the test says, and a count of
// the listeners of the whole list.
class HeldFirstPage : public ScriptedItemsLabels {
public:
    using ScriptedItemsLabels::ScriptedItemsLabels;

    QFuture<std::optional<QStringList>> firstItemIds(const std::optional<ItemsFilter> &, int) const override { return page.future(); }
    foundation::Stream<QStringList> watchItemIds(const std::optional<ItemsFilter> &filter) const override
    {
        const auto whole = ScriptedItemsLabels::watchItemIds(filter);
        return foundation::Stream<QStringList>([this, whole](const foundation::StreamSink<QStringList> &sink) {
            ++wholeListeners;
            const auto subscription = whole.listen(nullptr, foundation::StreamObserver<QStringList>{
                [sink](const QStringList &ids) { sink.add(ids); }, [sink](const foundation::StreamError &e) { sink.addError(e); },
                [sink] { sink.close(); }});
            return std::function<void()>([subscription] { subscription.cancel(); });
        });
    }

    mutable QPromise<std::optional<QStringList>> page;
    mutable int wholeListeners = 0;
};

TEST(ItemIdsReadingTest, TheWholeListIsReadOnceTheFirstPageIsPaintedOrHasFailed)
{
    for (const bool pageFails : {false, true}) {
        SCOPED_TRACE(pageFails ? "the page's read fails" : "the page is read");
        testsupport::ScreenRegister reg;
        reg.sql(QStringLiteral("INSERT INTO items (id, name, count, instancesType, organizationId, createdAt, updatedAt) "
                               "VALUES ('a', 'A', 1, 'independent', '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"));
        std::shared_ptr<HeldFirstPage> held;
        auto overrides = reg.overrides();
        overrides.push_back(watchItemsWithLabelsProvider.overrideWith([&held](foundation::Ref &ref) {
            held = std::make_shared<HeldFirstPage>(ref.watch(itemsLabelsRepositoryProvider));
            return std::make_shared<const WatchItemsWithLabels>(held, newUseCaseLogger(ref));
        }));
        auto container = std::make_unique<foundation::ProviderContainer>(overrides);
        QList<ItemIdsReading> readings;
        auto watching = container->listen(watchItemIdsCallProvider(std::optional<ItemsFilter>(ItemsFilter{.showAll = true})),
                                          [&](const foundation::AsyncValue<ItemIdsReading> &value) {
                                              if (value.hasValue() && !value.isLoading())
                                                  readings.append(*value.valueOrNull());
                                          });
        testsupport::drainEvents();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->wholeListeners, 0);
        EXPECT_TRUE(readings.isEmpty());

        held->page.start();
        if (pageFails)
            held->page.setException(std::make_exception_ptr(std::runtime_error("unreadable")));
        else
            held->page.addResult(std::optional<QStringList>(QStringList{QStringLiteral("a")}));
        held->page.finish();
        if (!pageFails) {
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return readings.size() == 1; }));
            testsupport::drainEvents();
            EXPECT_EQ(held->wholeListeners, 0) << "the page is not painted yet";
            ASSERT_TRUE(readings.first().readWholeList);
            // Each view that paints the page asks; the list is read once.
            readings.first().readWholeList();
            readings.first().readWholeList();
        }
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return readings.size() == (pageFails ? 1 : 2); }));
        EXPECT_EQ(held->wholeListeners, 1);
        for (const ItemIdsReading &reading : readings)
            EXPECT_EQ(reading.ids, QStringList{QStringLiteral("a")});
        watching.close();
        reg.drain();
        container.reset();
        held.reset();
    }
}

} // namespace
