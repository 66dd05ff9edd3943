/*
 * Drives the settings repository through the real service and a box on disk, and checks three
 * things after a call: the log lines, the record the service now holds and the writes its watchers
 * received. A test first puts a known record in place through the service, so that the
 * repository's own logging starts from an empty log. Change events are queued, so tests drain the
 * event loop before they clear or count what a watcher has seen. Later tests also cover changes
 * that overlap, outlive the repository or meet a full disk, and reopen the box to compare the file
 * with memory.
 */
#include "settings_fixture.h"
#include "settings_samples.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"

#include <QDir>

#include <thread>

using namespace tovrik;
using namespace settings_samples;

namespace {

// Gives each test a started service and a repository on top of it. Tests prepare and inspect state
// through the service, so that a fault in the repository's own reads or writes cannot hide itself.
class LocalSettingsRepositoryTest : public SettingsFixture {
protected:
    LocalSettingsRepositoryTest()
        : service(initializedService()), repository(std::make_shared<LocalSettingsRepositoryImpl>(service, logger))
    {
    }

    // The write's change event is queued to the watchers when its future finishes, and await may
    // return before it is delivered: deliver it here so that it is not counted as the next call's.
    void storeRecord(const LocalSettings &settings)
    {
        testsupport::await(service->updateSettings(settings));
        testsupport::drainEvents();
        // Taking the lines also empties the log, so the next takeLines() returns just what the
        // call under test logged.
        takeLines();
    }

    // Counts the writes the service makes from now on.
    std::shared_ptr<QList<LocalSettings>> watchWrites()
    {
        // A new watcher is first given the current record. That is no write, so it is delivered
        // and then dropped; the list is cleared in place because the subscription goes on
        // appending to the same list.
        auto seen = collect(service->watchSettings());
        testsupport::drainEvents();
        seen->clear();
        return seen;
    }

    // Must stay declared before the repository: members are initialised in declaration order, and
    // the repository is built from this pointer.
    std::shared_ptr<LocalSettingsService> service;
    std::shared_ptr<LocalSettingsRepositoryImpl> repository;
};

// Common start of the repository's messages. The level stands before it, as in "info: " + P +
// "reset: ...".
const QString P = QStringLiteral("LocalSettingsRepository.");

// One row of the setter table: the record stored beforehand, the call, and what it must log and
// leave behind.
struct SetterCase {
    const char *name;
    LocalSettings before;
    // Takes the interface, so the generic lambdas in the table call the setters as users of the
    // repository do, not through the implementation class.
    std::function<QFuture<void>(LocalSettingsRepository &)> call;
    // The complete log of the call, in order. An empty list means that the call must log nothing
    // at all.
    QStringList lines;
    // A value equal to `before` is not the same as none: it demands one write of an unchanged
    // record, as in "same session written again".
    std::optional<LocalSettings> after; // none: nothing is written
};

// Shows which setters compare first and which do not. Setting user id u1 over u1 logs a debug line
// and writes nothing, while setting sync from true to true logs "true -> true" and still writes
// once.
TEST_F(LocalSettingsRepositoryTest, EverySetterLogsItsLineAndWritesOnlyWhatChanged)
{
    const LocalSettings signedIn{.currentOrganizationId = "o1", .currentUserId = "u1"};
    // The rows fix some details that are easy to break. An empty organisation id counts as not
    // set, so o3 replaces it, but a stored o1 is kept without a log line. A missing language is
    // logged as "null" when it is the old value and as "system" when it is the new one. A change
    // from o1 to another organisation is not listed here, because it writes twice and a row can
    // expect one write at most.
    const QList<SetterCase> cases{
        {"session given", LocalSettings{}, [](auto &r) { return r.setSession(fullSession()); },
         {"info: " + P + "setSession: hasSession=true, userId=u1"}, LocalSettings{.session = fullSession()}},
        {"session cleared", LocalSettings{.session = fullSession()}, [](auto &r) { return r.setSession(std::nullopt); },
         {"info: " + P + "setSession: hasSession=false, userId=null"}, LocalSettings{}},
        {"same session written again", LocalSettings{.session = fullSession()},
         [](auto &r) { return r.setSession(fullSession()); },
         {"info: " + P + "setSession: hasSession=true, userId=u1"}, LocalSettings{.session = fullSession()}},
        {"user id", signedIn, [](auto &r) { return r.setCurrentUserId(QStringLiteral("u2")); },
         {"info: " + P + "setCurrentUserId: u1 -> u2"}, signedIn.copyWith({.currentUserId = QStringLiteral("u2")})},
        {"same user id", signedIn, [](auto &r) { return r.setCurrentUserId(QStringLiteral("u1")); },
         {"debug: " + P + "setCurrentUserId: No change (already u1)"}, std::nullopt},
        {"no user id twice", LocalSettings{}, [](auto &r) { return r.setCurrentUserId(std::nullopt); },
         {"debug: " + P + "setCurrentUserId: No change (already null)"}, std::nullopt},
        {"e-mail", LocalSettings{}, [](auto &r) { return r.setCurrentUserEmail(QStringLiteral("eva@example.org")); },
         {"info: " + P + "setCurrentUserEmail: -> eva@example.org"},
         LocalSettings{.currentUserEmail = QStringLiteral("eva@example.org")}},
        {"same e-mail", LocalSettings{.currentUserEmail = QStringLiteral("e")},
         [](auto &r) { return r.setCurrentUserEmail(QStringLiteral("e")); },
         {"debug: " + P + "setCurrentUserEmail: No change"}, std::nullopt},
        {"name", LocalSettings{.currentUserName = QStringLiteral("A")},
         [](auto &r) { return r.setCurrentUserName(std::nullopt); }, {"info: " + P + "setCurrentUserName: -> null"},
         LocalSettings{}},
        {"same name", LocalSettings{}, [](auto &r) { return r.setCurrentUserName(std::nullopt); },
         {"debug: " + P + "setCurrentUserName: No change"}, std::nullopt},
        {"same organisation", signedIn, [](auto &r) { return r.setCurrentOrganizationId(QStringLiteral("o1")); },
         {"debug: " + P + "setCurrentOrganizationId: No change (already o1)"}, std::nullopt},
        {"organisation when the empty text is stored", LocalSettings{.currentOrganizationId = QString("")},
         [](auto &r) { return r.setCurrentOrganizationIdWhenNotSet(QStringLiteral("o3")); },
         {"info: " + P + "setCurrentOrganizationIdWhenNotSet: Setting currentOrganizationId=o3"},
         LocalSettings{.currentOrganizationId = QStringLiteral("o3")}},
        {"organisation when none is stored", LocalSettings{},
         [](auto &r) { return r.setCurrentOrganizationIdWhenNotSet(QStringLiteral("o3")); },
         {"info: " + P + "setCurrentOrganizationIdWhenNotSet: Setting currentOrganizationId=o3"},
         LocalSettings{.currentOrganizationId = QStringLiteral("o3")}},
        {"organisation when one is stored", signedIn,
         [](auto &r) { return r.setCurrentOrganizationIdWhenNotSet(QStringLiteral("o3")); }, {}, std::nullopt},
        {"sync, unchanged", LocalSettings{.isSyncEnabled = true}, [](auto &r) { return r.setSyncEnabled(true); },
         {"info: " + P + "setSyncEnabled: true -> true"}, LocalSettings{.isSyncEnabled = true}},
        {"migration", LocalSettings{}, [](auto &r) { return r.setNeedsMigration(true); },
         {"info: " + P + "setNeedsMigration: false -> true"}, LocalSettings{.needsMigration = true}},
        {"local setup, unchanged", LocalSettings{}, [](auto &r) { return r.setHasCompletedLocalSetup(false); },
         {"info: " + P + "setHasCompletedLocalSetup: false -> false"}, LocalSettings{}},
        {"theme", LocalSettings{}, [](auto &r) { return r.setThemeMode(AppThemeMode::dark); },
         {"info: " + P + "setThemeMode: AppThemeMode.system -> AppThemeMode.dark"},
         LocalSettings{.themeMode = AppThemeMode::dark}},
        {"same theme", LocalSettings{}, [](auto &r) { return r.setThemeMode(AppThemeMode::system); },
         {"debug: " + P + "setThemeMode: No change"}, std::nullopt},
        {"language back to the system's", LocalSettings{.locale = QStringLiteral("cs")},
         [](auto &r) { return r.setLocale(std::nullopt); }, {"info: " + P + "setLocale: cs -> system"}, LocalSettings{}},
        {"language chosen", LocalSettings{}, [](auto &r) { return r.setLocale(QStringLiteral("cs")); },
         {"info: " + P + "setLocale: null -> cs"}, LocalSettings{.locale = QStringLiteral("cs")}},
        {"same language", LocalSettings{.locale = QStringLiteral("en")},
         [](auto &r) { return r.setLocale(QStringLiteral("en")); }, {"debug: " + P + "setLocale: No change"}, std::nullopt},
        {"crash reports", LocalSettings{}, [](auto &r) { return r.setCrashlyticsEnabled(true); },
         {"info: " + P + "setCrashlyticsEnabled: false -> true"}, LocalSettings{.isCrashlyticsEnabled = true}},
        {"same crash reports", LocalSettings{}, [](auto &r) { return r.setCrashlyticsEnabled(false); },
         {"debug: " + P + "setCrashlyticsEnabled: No change"}, std::nullopt},
        {"verification chosen", LocalSettings{}, [](auto &r) { return r.setLocalOrganizationDoesVerification(false); },
         {"info: " + P + "setLocalOrganizationDoesVerification: null -> false"},
         LocalSettings{.localOrganizationDoesVerification = false}},
        {"same verification", LocalSettings{.localOrganizationDoesVerification = true},
         [](auto &r) { return r.setLocalOrganizationDoesVerification(true); },
         {"debug: " + P + "setLocalOrganizationDoesVerification: No change"}, std::nullopt},
        {"shared view", LocalSettings{}, [](auto &r) { return r.setShowSharedInstanceTypeView(InstancesTypeViewMode::all); },
         {"info: " + P + "setShowSharedInstanceTypeView: InstancesTypeViewMode.condensed -> InstancesTypeViewMode.all"},
         LocalSettings{.showSharedInstanceTypeView = InstancesTypeViewMode::all}},
        {"same unique view", LocalSettings{},
         [](auto &r) { return r.setShowUniqueInstanceTypeView(InstancesTypeViewMode::condensed); },
         {"debug: " + P + "setShowUniqueInstanceTypeView: No change"}, std::nullopt},
        {"unique view", LocalSettings{},
         [](auto &r) { return r.setShowUniqueInstanceTypeView(InstancesTypeViewMode::all); },
         {"info: " + P + "setShowUniqueInstanceTypeView: InstancesTypeViewMode.condensed -> InstancesTypeViewMode.all"},
         LocalSettings{.showUniqueInstanceTypeView = InstancesTypeViewMode::all}},
        {"forget the local verification choice", fullSettings(),
         [](auto &r) { return r.clearLocalOrganizationSettings(); }, {"info: " + P + "clearLocalOrganizationSettings"},
         fullSettings().copyWith({.localOrganizationDoesVerification = std::nullopt})},
    };
    // One watcher serves all rows, which is why its list has to be emptied in each round.
    auto writes = watchWrites();
    for (const SetterCase &c : cases) {
        storeRecord(c.before);
        // Storing `before` was itself a write that the watcher received; without this the count
        // below would be one too high.
        writes->clear();
        testsupport::await(c.call(*repository));
        // The write's event may still be queued when the future finishes, and the count below
        // needs it delivered.
        testsupport::drainEvents();
        EXPECT_EQ(takeLines(), c.lines) << c.name;
        // Without an expected record the stored one must be untouched, so the comparison falls
        // back to `before`.
        EXPECT_EQ(service->getSettings(), c.after.value_or(c.before)) << c.name;
        // Comparing records cannot tell a skipped write from a write of equal contents; the count
        // can.
        EXPECT_EQ(writes->size(), c.after ? 1 : 0) << c.name;
    }
}

// Changing the organisation takes two writes: first the new id alone, then the defaults for the
// five feature states. Watchers see both records.
TEST_F(LocalSettingsRepositoryTest, ANewOrganisationIsStoredThenTheFeatureStatesAreReset)
{
    storeRecord(fullSettings());
    // Started after the first record is stored, so the list holds nothing but the writes of the
    // call below.
    auto writes = watchWrites();
    testsupport::await(repository->setCurrentOrganizationId(QStringLiteral("o2")));
    testsupport::drainEvents();

    // The record between the two writes: already o2, but still with the feature states that
    // belonged to o1.
    const LocalSettings moved = fullSettings().copyWith({.currentOrganizationId = QStringLiteral("o2")});
    // Built from `moved`, so everything outside the five states, the new organisation id included,
    // must survive the reset.
    const LocalSettings reset = moved.copyWith({
        .itemsFilter = ItemsFilter{},
        .itemCreationState = ItemCreationState{},
        .printingFormatState = PrintingFormatState{},
        .scannedItemsState = ScannedItemsState{},
        .verificationState = VerificationState{},
    });
    // The order matters as well as the contents: a reset written first, or both changes merged
    // into one write, fails here.
    EXPECT_EQ(*writes, (QList<LocalSettings>{moved, reset}));
    // The reset logs the record as it was before the defaults went in, hence `moved` and not
    // `reset`.
    EXPECT_EQ(takeLines(), (QStringList{"info: " + P + "setCurrentOrganizationId: o1 -> o2",
                                        "info: " + P + "reset: " + moved.toString()}));
}

// A reset does not leave the feature states absent: it stores a default object in each, even where
// there was none before.
TEST_F(LocalSettingsRepositoryTest, ResetReplacesTheFiveFeatureStatesWithPresentDefaults)
{
    // The five states are left out here, so the checks below can tell a stored default from a
    // missing value.
    storeRecord(LocalSettings{.locale = QStringLiteral("cs"), .themeMode = AppThemeMode::light});
    testsupport::await(repository->reset());
    const LocalSettings after = service->getSettings();
    // An empty optional never equals a value, so these comparisons also prove that the states are
    // present.
    EXPECT_EQ(after.itemsFilter, ItemsFilter{});
    EXPECT_EQ(after.itemCreationState, ItemCreationState{});
    EXPECT_EQ(after.printingFormatState, PrintingFormatState{});
    EXPECT_EQ(after.scannedItemsState, ScannedItemsState{});
    EXPECT_EQ(after.verificationState, VerificationState{});
    // A nullopt given to copyWith clears that field, while a field left out keeps its value. With
    // the five states cleared again, the rest must equal the starting record, which shows that the
    // reset touched nothing else.
    EXPECT_EQ(after.copyWith({.itemsFilter = std::nullopt,
                              .itemCreationState = std::nullopt,
                              .printingFormatState = std::nullopt,
                              .scannedItemsState = std::nullopt,
                              .verificationState = std::nullopt}),
              (LocalSettings{.locale = QStringLiteral("cs"), .themeMode = AppThemeMode::light}));
    // The log line carries the record's text form, which holds neither secrets nor personal data.
    storeRecord(fullSettings());
    // The full record is used this time because it has a session token and an e-mail address that
    // could leak into the log.
    testsupport::await(repository->reset());
    const QStringList lines = takeLines();
    // Stops the test here if the count is wrong, since the checks below index the first line.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], "info: " + P + "reset: " + fullSettings().toString());
    EXPECT_FALSE(lines[0].contains("secret-session-token-123"));
    EXPECT_FALSE(lines[0].contains("eva@example.org"));
}

// The getters log what they return, so the expected list further down follows the calls one by
// one; adding or moving a call here means changing that list too.
TEST_F(LocalSettingsRepositoryTest, ReadsAndWholeRecordOperationsLogWhatTheySee)
{
    storeRecord(fullSettings());
    // get() logs twice, once when called and once with the ids and the sync flag of the record it
    // read.
    EXPECT_EQ(testsupport::await(repository->get()), fullSettings());
    EXPECT_TRUE(repository->getSyncEnabled());
    // The answer is the opposite of the sync flag and is obtained through getSyncEnabled(). That
    // is why the same "-> true" line appears twice in the list although this call returns false.
    EXPECT_FALSE(repository->isLocalOnly());
    EXPECT_TRUE(repository->getCrashlyticsEnabled());
    EXPECT_TRUE(repository->getAnalyticsEnabled());
    EXPECT_EQ(repository->getCurrentUserId(), "u1");
    EXPECT_EQ(repository->getCurrentUserName(), QStringLiteral("Eva Nováková"));
    EXPECT_EQ(repository->getCurrentOrganizationId(), "o1");
    // A choice of false is a stored value and differs from no choice: after the empty record is
    // set, the same getter must give nullopt.
    EXPECT_EQ(repository->getLocalOrganizationDoesVerification(), false);
    // Replaces the whole record without merging, so the ids stored before are gone in the reads
    // that follow.
    testsupport::await(repository->set(LocalSettings{}));
    EXPECT_EQ(repository->getCurrentUserId(), std::nullopt);
    EXPECT_EQ(repository->getLocalOrganizationDoesVerification(), std::nullopt);
    // Missing values are written as "null", and set() logs the two ids of the record it is given,
    // not those of the one it replaces.
    EXPECT_EQ(takeLines(), (QStringList{
                               "debug: " + P + "get()",
                               "debug: " + P + "get: userId=u1, orgId=o1, syncEnabled=true",
                               "debug: " + P + "getSyncEnabled() -> true",
                               "debug: " + P + "getSyncEnabled() -> true",
                               "debug: " + P + "getCrashlyticsEnabled() -> true",
                               "debug: " + P + "getAnalyticsEnabled() -> true",
                               "debug: " + P + "getCurrentUserId() -> u1",
                               "debug: " + P + "getCurrentUserName() -> Eva Nováková",
                               "debug: " + P + "getCurrentOrganizationId() -> o1",
                               "debug: " + P + "getLocalOrganizationDoesVerification() -> false",
                               "debug: " + P + "set(userId=null, orgId=null)",
                               "debug: " + P + "getCurrentUserId() -> null",
                               "debug: " + P + "getLocalOrganizationDoesVerification() -> null",
                           }));
}

// The user id stream is derived from the record stream and gives one value per record, even when
// the id is the same as before.
TEST_F(LocalSettingsRepositoryTest, WatchGivesTheCurrentRecordThenEveryWriteAndTheUserIdOfEach)
{
    storeRecord(LocalSettings{.currentUserId = QStringLiteral("u1")});
    auto records = collect(repository->watch());
    auto userIds = collect(repository->watchCurrentUserId());
    // Three lines for two calls, because watchCurrentUserId() logs its own line and then calls
    // watch(), which logs another.
    EXPECT_EQ(takeLines(), (QStringList{"debug: " + P + "watch()", "debug: " + P + "watchCurrentUserId()",
                                        "debug: " + P + "watch()"}));
    // Lets both watchers receive the starting record before the changes begin.
    testsupport::drainEvents();
    testsupport::await(repository->setThemeMode(AppThemeMode::dark));
    testsupport::await(repository->setCurrentUserId(std::nullopt));
    testsupport::await(repository->setThemeMode(AppThemeMode::dark)); // no change: no record
    testsupport::drainEvents();
    // The starting record, the dark theme and the removed user id make three; the repeated theme
    // adds none.
    EXPECT_EQ(records->size(), 3);
    // The ids match those three records: u1 at the start, u1 again after the theme change, then
    // none.
    EXPECT_EQ(*userIds, (QList<std::optional<QString>>{QStringLiteral("u1"), QStringLiteral("u1"), std::nullopt}))
        << "a repeated user id is not suppressed";
}

// Changes started together are applied one at a time, each to the record the earlier ones left.
TEST_F(LocalSettingsRepositoryTest, OverlappingChangesAreAllKept)
{
    storeRecord(LocalSettings{});
    const ItemsFilter filter{.searchQuery = QStringLiteral("drill")};
    // All five are started before any is awaited. If each worked on a copy of the record taken at
    // its start, the last write would undo the others, and fields would be missing from the
    // result. The two kinds of change are mixed because update() and the setters must share the
    // same order.
    QList<QFuture<void>> changes{
        repository->update([filter](const LocalSettings &s) { return s.copyWith({.itemsFilter = filter}); }),
        repository->setThemeMode(AppThemeMode::dark),
        repository->setLocale(QStringLiteral("cs")),
        repository->update([](const LocalSettings &s) { return s.copyWith({.hasSeenOnboarding = true}); }),
        repository->setCurrentOrganizationIdWhenNotSet(QStringLiteral("o1")),
    };
    for (auto &change : changes)
        testsupport::await(change);
    // Holds one field from each of the five changes, so a single lost change makes the comparison
    // fail.
    const LocalSettings expected{.currentOrganizationId = QStringLiteral("o1"),
                                 .locale = QStringLiteral("cs"),
                                 .itemsFilter = filter,
                                 .themeMode = AppThemeMode::dark,
                                 .hasSeenOnboarding = true};
    EXPECT_EQ(service->getSettings(), expected);
    // Closing the box makes the service created next open it again and read its contents from
    // disk, not from the box still in memory.
    store->openBox(LocalSettingsService::kBoxName)->close();
    EXPECT_EQ(initializedService()->getSettings(), expected) << "and so is the file";
}

// An update is a read followed by a write of the whole record, and it logs the same lines as get()
// and set().
TEST_F(LocalSettingsRepositoryTest, AnUpdateLogsTheReadAndTheWriteItMakes)
{
    storeRecord(LocalSettings{.currentUserId = QStringLiteral("u1")});
    testsupport::await(
        repository->update([](const LocalSettings &s) { return s.copyWith({.currentOrganizationId = QStringLiteral("o9")}); }));
    // The read shows no organisation yet and the write shows o9: the function ran between the two,
    // on the record just read.
    EXPECT_EQ(takeLines(), (QStringList{"debug: " + P + "get()", "debug: " + P + "get: userId=u1, orgId=null, syncEnabled=false",
                                        "debug: " + P + "set(userId=u1, orgId=o9)"}));
}

// A change still waiting in the box when its repository goes (its container torn down) is still
// made and logged.
TEST_F(LocalSettingsRepositoryTest, AnUpdateWaitingInTheBoxOutlivesItsRepository)
{
    storeRecord(LocalSettings{.currentUserId = QStringLiteral("u1")});
    // Started first and not awaited, so that the update behind it has something to wait for.
    const QFuture<void> earlier = repository->setThemeMode(AppThemeMode::dark);
    const QFuture<void> update =
        repository->update([](const LocalSettings &s) { return s.copyWith({.currentOrganizationId = QStringLiteral("o9")}); });
    // This is the reset of the shared pointer, which drops the test's reference; it is not the
    // repository's reset() of the feature states.
    repository.reset();
    testsupport::await(earlier);
    testsupport::await(update);
    // Read through the service, which the fixture still holds; the repository pointer is null from
    // here on.
    EXPECT_EQ(service->getSettings().currentOrganizationId, QStringLiteral("o9"));
    // Looks for one line among several, since the theme change and the update's read log their
    // own.
    EXPECT_TRUE(takeLines().contains("debug: " + P + "set(userId=u1, orgId=o9)"));
}

// A write the file system refuses still changes the record its callers and watchers see (an
// organisation change resets the feature states as usual), and the user is told once; the next
// write that succeeds stores all of it.
TEST_F(LocalSettingsRepositoryTest, ARefusedWriteKeepsTheChangeInMemoryAndIsToldOnce)
{
    // The filter differs from the default, so that the reset caused by the organisation change is
    // visible in the result.
    storeRecord(LocalSettings{.currentOrganizationId = QStringLiteral("o1"), .itemsFilter = ItemsFilter{.showAll = true}});
    const LocalSettings before = service->getSettings();
    auto writes = watchWrites();
    QList<BoxSaveFailure> told;
    QObject context;
    // `context` is declared after `told` and is therefore destroyed before it, while the list the
    // listener appends to still exists.
    service->watchSaveFailures().listen(&context, [&](const BoxSaveFailure &failure) { told.append(failure); });
    // Both changes and the reset together: what memory must hold now and what the file must hold
    // after the next good write.
    const LocalSettings expected = before.copyWith(
        {.currentOrganizationId = QStringLiteral("o2"),
         .itemsFilter = ItemsFilter{},
         .itemCreationState = ItemCreationState{},
         .printingFormatState = PrintingFormatState{},
         .scannedItemsState = ScannedItemsState{},
         .verificationState = VerificationState{},
         .themeMode = AppThemeMode::dark});
    {
        // The fault lasts until the end of this block, so the writes must finish inside it; the
        // later write has to meet a working disk.
        foundation::ScopedFileWriteFault fault(foundation::FileWriteCause::diskFull);
        QFuture<void> theme = repository->setThemeMode(AppThemeMode::dark);
        QFuture<void> organisation = repository->setCurrentOrganizationId(QStringLiteral("o2"));
        // Both changes overlap and are run to their end first; the outcome of each is looked at
        // separately below.
        testsupport::processEventsUntil([&] { return theme.isFinished() && organisation.isFinished(); });
        // waitForFinished() rethrows an exception held by the future, so this proves that callers
        // are not given the refused write as an error.
        EXPECT_NO_THROW(theme.waitForFinished());
        EXPECT_NO_THROW(organisation.waitForFinished());
        // Delivers the queued records and the failure notice before they are counted.
        testsupport::drainEvents();
    }
    EXPECT_EQ(service->getSettings(), expected);
    // Each refused write still reaches the watchers, in the same number as on a working disk.
    ASSERT_EQ(writes->size(), 3) << "the theme, the organisation and its reset";
    EXPECT_EQ(writes->last(), expected);
    // Three writes were refused, but one notice is given for all of them.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].cause, std::optional(foundation::FileWriteCause::diskFull));

    // Changes the name alone, yet it must carry the theme, organisation and reset to disk, because
    // the record is stored as a whole.
    testsupport::await(repository->setCurrentUserName(QStringLiteral("Eva")));
    // A separate store has no open box to share, so what it returns must come from the file. It
    // needs its folder and its adapters before a service can read the record.
    auto reread = std::make_shared<BoxStore>();
    reread->init(dir.path());
    BoxAdapterRegistrar::registerAdapters(*reread);
    LocalSettingsService stored(reread, logger);
    testsupport::await(stored.init());
    EXPECT_EQ(stored.getSettings(), expected.copyWith({.currentUserName = QStringLiteral("Eva")}));
    // The successful write adds no further notice.
    EXPECT_EQ(told.size(), 1);
}

#ifdef ORDOVA_CHECKS
// The settings live on the main thread: a read from any other thread stops a development build.
using LocalSettingsRepositoryDeathTest = LocalSettingsRepositoryTest;

// Built only with the checks switched on, as the call is expected to end the process. Googletest
// runs suites whose names end in DeathTest before the others.
TEST_F(LocalSettingsRepositoryDeathTest, AReadFromAnotherThreadStopsTheProgram)
{
    // The threadsafe style starts the test program afresh for the dying statement instead of
    // continuing in a plain fork, which is unreliable once threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The same read on the main thread works, so the death below comes from the thread and not
    // from the call itself.
    EXPECT_EQ(repository->getCurrentUserId(), std::nullopt);
    // The thread is created inside the statement and so exists just in the child process; the text
    // is matched against what the child prints to its error output.
    EXPECT_DEATH(std::thread([this] { repository->getCurrentUserId(); }).join(), "used off the main thread");
}
#endif

} // namespace
