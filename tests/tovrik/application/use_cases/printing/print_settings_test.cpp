/*
 * Checks how print settings travel between the holder that the interface watches and the settings
 * record on disk. A change updates the holder's state at once and is saved afterwards, so tests
 * read the state directly but run the event loop before they judge the stored record. The way back
 * is covered too: a record saved elsewhere reaches the holder. Each test calls start() before
 * anything else, since the helpers use the wiring it creates.
 */
#include "tovrik/application/services/printing_format_state_notifier.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/settings/update_items_filter.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "support/event_loop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// The print settings holder over the real settings store in a temporary folder; start() begins
// afresh with a stored record.
class PrintSettingsTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: first the subscription, then the container, the
    // service and the store, and last the folder their files lie in. Keep users below what they
    // use.
    struct Wiring {
        QTemporaryDir dir;
        std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>();
        foundation::LoggerPtr logger;
        std::shared_ptr<LocalSettingsService> service;
        std::unique_ptr<foundation::ProviderContainer> container;
        foundation::ProviderSubscription watching;
    };

    void start(const LocalSettings &stored = {})
    {
        // Takes the old wiring down before the new one is built; the assignment alone would have
        // both alive for a moment.
        w.reset();
        w = std::make_unique<Wiring>();
        w->store->init(w->dir.path());
        // The adapters convert records for the store, so they are registered before the service
        // reads or writes any.
        BoxAdapterRegistrar::registerAdapters(*w->store);
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        w->logger = std::make_shared<foundation::Logger>(quiet);
        w->service = std::make_shared<LocalSettingsService>(w->store, w->logger);
        testsupport::await(w->service->init());
        testsupport::await(w->service->updateSettings(stored));
        // The same record goes to the service and to the provider of the initial settings, so the
        // holder starts from what the store holds.
        w->container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::ProviderOverride>{
            loggerProvider.overrideWithValue(w->logger),
            localSettingsServiceProvider.overrideWithValue(w->service),
            localSettingsInitProvider.overrideWithValue(stored),
        });
        // Watched, as the print sheet watches it.
        w->watching = w->container->listen(printingFormatStateProvider, [](const PrintingFormatState &) {});
    }

    PrintingFormatStateNotifier &holder() { return w->container->notifier(printingFormatStateProvider); }
    PrintingFormatState state() { return w->container->read(printingFormatStateProvider); }
    LocalSettingsService &service() { return *w->service; }
    // Empty when the record holds no print settings, which is not the same as holding the default
    // ones.
    std::optional<PrintingFormatState> stored() { return w->service->getSettings().printingFormatState; }
    // Waits until the stored print settings are `expected`.
    void expectStored(const PrintingFormatState &expected)
    {
        // Saving finishes later than the change, so events are processed until the record matches.
        // If it never does, the message shows the last stored value.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return stored() == expected; }))
            << stored().value_or(PrintingFormatState{}).toString().toStdString();
    }

    std::unique_ptr<Wiring> w;
};

TEST_F(PrintSettingsTest, WithNothingStoredTheHolderHasTheDefaultPrintSettings)
{
    start();
    const PrintingFormatState s = state();
    // Equality alone would follow any change of the defaults, so the checks after it spell the
    // values out.
    EXPECT_EQ(s, PrintingFormatState{});
    EXPECT_EQ(s.printMode, PrintMode::labels);
    EXPECT_EQ(s.labelSize, LabelSize::medium);
    EXPECT_EQ(s.itemsPerPage, 1);
    EXPECT_TRUE(s.showName && s.showItemId && !s.showDescription && !s.showExpiration);
    const TableExportColumnConfig &t = s.tableColumnConfig;
    EXPECT_TRUE(t.showLocation && t.showType && t.showNoteColumn);
    EXPECT_FALSE(t.showDescription || t.showTags || t.showCount || t.showExpiration);
    EXPECT_EQ(s.printerType, PrinterType::pdf);
}

TEST_F(PrintSettingsTest, ChangesTakeEffectAtOnceAndAreStored)
{
    using Pairs = QList<QPair<QString, int>>;
    // Each case starts from the stored `before`, applies `change` to the holder and expects
    // `after` both in the state and in the store.
    struct Case {
        const char *what;
        PrintingFormatState before;
        std::function<void(PrintingFormatStateNotifier &)> change;
        PrintingFormatState after;
    };
    // 32 labels fit a page of the small size, but a page of the square size holds only 15. The
    // first case shows that changing the size does not lower the number.
    const PrintingFormatState small32 = PrintingFormatState{}.copyWith({.labelSize = LabelSize::small, .itemsPerPage = 32});
    const QList<PrintingItemState> twoOfA{{.count = 1, .dbItemId = "a"}, {.count = 1, .dbItemId = "a"}};
    const QList<Case> cases{
        {"the labels per page stay above the new size's maximum", small32,
         [](auto &h) { h.updateLabelSize(LabelSize::square); }, small32.copyWith({.labelSize = LabelSize::square})},
        {"an id given twice gives two entries", {}, [](auto &h) { h.updateItemsToPrint(Pairs{{"a", 1}, {"a", 1}}); },
         PrintingFormatState{}.copyWith({.itemsToPrintWithCount = twoOfA})},
        {"a count reaches every entry of its item, 0 included", PrintingFormatState{}.copyWith({.itemsToPrintWithCount = twoOfA}),
         [](auto &h) { h.updateItemCount("a", 0); },
         PrintingFormatState{}.copyWith({.itemsToPrintWithCount = QList<PrintingItemState>{{.count = 0, .dbItemId = "a"}, {.count = 0, .dbItemId = "a"}}})},
        {"one table flag", {}, [](auto &h) { h.updateTableShowTags(true); },
         PrintingFormatState{}.copyWith({.tableColumnConfig = TableExportColumnConfig{}.copyWith({.showTags = true})})},
        {"printer and mode", {}, [](auto &h) { h.updatePrinterType(PrinterType::niimbot); h.updatePrintMode(PrintMode::table); },
         PrintingFormatState{}.copyWith({.printMode = PrintMode::table, .printerType = PrinterType::niimbot})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // New wiring with a new folder for each case keeps a save of the previous case out of this
        // one.
        start(LocalSettings{.printingFormatState = c.before});
        c.change(holder());
        // No events have been processed since the change, so this proves that the state does not
        // wait for the save.
        EXPECT_EQ(state(), c.after);
        expectStored(c.after);
    }
}

TEST_F(PrintSettingsTest, ACountForAnItemNotInTheListStillStoresTheSettings)
{
    const PrintingFormatState listed = PrintingFormatState{}.copyWith({.itemsToPrintWithCount = QList<PrintingItemState>{{.count = 2, .dbItemId = "a"}}});
    start(LocalSettings{.printingFormatState = listed});
    int writes = 0;
    QObject context;
    const auto subscription = service().watchSettings().listen(&context, [&](const LocalSettings &) { ++writes; });
    // Lets anything the subscription delivers on its own arrive first; the counter is then set to
    // zero so that it counts only the save under test.
    testsupport::drainEvents();
    writes = 0;
    testsupport::await(holder().updateItemCount("missing", 5));
    testsupport::drainEvents();
    // The list has no such item and stays as it was, yet exactly one save takes place.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored(), listed);
    // The listener refers to the local counter, while the service lives on in the fixture, so it
    // is cancelled before the counter goes.
    subscription.cancel();
}

// Saves replace only the print settings of the latest record: quick successive changes, and a
// change of another setting made meanwhile, all stay.
TEST_F(PrintSettingsTest, QuickChangesAndOtherSettingsSavedMeanwhileAllStay)
{
    start();
    // The futures of these changes are not awaited, so their saves may still be under way when the
    // filter is saved below.
    holder().updatePrintMode(PrintMode::table);
    holder().updateShowName(false);
    const ItemsFilter filter{.searchQuery = QStringLiteral("drill")};
    QFuture<void> other = w->container->read(updateItemsFilterProvider)->call(filter);
    holder().updateItemsPerPage(8);
    testsupport::await(other);
    expectStored(PrintingFormatState{}.copyWith({.printMode = PrintMode::table, .showName = false, .itemsPerPage = 8}));
    // Checked after the last print change has been stored: a save that wrote back an older copy of
    // the whole record would have lost the filter.
    EXPECT_EQ(service().getSettings().itemsFilter, filter);
}

TEST_F(PrintSettingsTest, StoredPrintSettingsFlowBackIntoTheHolder)
{
    start();
    const PrintingFormatState elsewhere = PrintingFormatState{}.copyWith({.labelSize = LabelSize::small});
    LocalSettings settings = service().getSettings();
    // Goes past the holder and straight to the service, starting from the current record so that
    // only the print settings differ.
    testsupport::await(service().updateSettings(settings.copyWith({.printingFormatState = elsewhere})));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return state() == elsewhere; }));
}

} // namespace
