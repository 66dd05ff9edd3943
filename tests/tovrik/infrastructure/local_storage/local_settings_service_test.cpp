/*
 * Checks how the settings service starts, stores and announces its record, above all when the file
 * on disk cannot be used. Tests prepare the file through the service or write raw bytes, start a
 * service on it, and look at the record, the reset flag, the log and the folder. Unusable contents
 * lead to default settings with the old file set aside, whereas a path that cannot be read at all
 * makes the start fail. The box has to be closed between two starts, so that the second one reads
 * the file.
 */
#include "settings_fixture.h"
#include "settings_samples.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"

#include <QDir>

#include <limits>

using namespace tovrik;
using namespace settings_samples;

namespace {

using LocalSettingsServiceTest = SettingsFixture;

// Puts the type byte, 32 + typeId, before the frame: type id 0 gives 32, 14 gives 46 and 99 gives
// 131. The id must stay below 224 to fit into one byte.
QByteArray tagged(int typeId, const QByteArray &frame)
{
    return QByteArray(1, static_cast<char>(32 + typeId)) + frame;
}

TEST_F(LocalSettingsServiceTest, AFirstStartGivesTheDefaultRecordWithoutWritingIt)
{
    auto service = initializedService();
    EXPECT_EQ(service->getSettings(), LocalSettings{});
    // Default settings live in memory until the first update; starting and reading must not create
    // the file.
    EXPECT_FALSE(QFile::exists(boxPath()));
    auto seen = collect(service->watchSettings());
    testsupport::drainEvents();
    EXPECT_EQ(*seen, QList<LocalSettings>{LocalSettings{}});
    EXPECT_TRUE(takeLines().isEmpty());
}

// The service is constructed directly, because the fixture's helper would also run init. The
// update throws at the call itself and does not return a failed future.
TEST_F(LocalSettingsServiceTest, UsingTheServiceBeforeInitIsAUsageError)
{
    LocalSettingsService service(store, logger);
    EXPECT_THROW(service.getSettings(), std::logic_error);
    EXPECT_THROW(service.updateSettings(LocalSettings{}), std::logic_error);
    EXPECT_THROW(service.watchSettings(), std::logic_error);
}

TEST_F(LocalSettingsServiceTest, AStoredRecordIsReadBackAfterARestart)
{
    testsupport::await(initializedService()->updateSettings(fullSettings()));
    store->openBox(LocalSettingsService::kBoxName)->close();
    auto restarted = initializedService();
    EXPECT_EQ(restarted->getSettings().themeMode, AppThemeMode::dark);
    EXPECT_EQ(restarted->getSettings().verificationState, fullSettings().verificationState);
    // Tells a real read from a fall-back to defaults.
    EXPECT_FALSE(restarted->wasReset());
}

// Contents the adapters cannot read (an unknown type id, a value that is not a settings record,
// a session without its id) delete the box silently; the user goes on with default settings.
TEST_F(LocalSettingsServiceTest, UnreadableRecordsResetTheBoxSilently)
{
    // The byte strings with zeros in them are given with their length; without it QByteArray would
    // stop at the first zero and the row would test shorter data.
    const QList<std::pair<const char *, QByteArray>> cases{
        {"a type id without an adapter", tagged(99, QByteArray(1, '\0'))},
        {"a text instead of the record", QByteArray("\x04\x02\x00\x00\x00hi", 7)},
        {"a label size instead of the record", tagged(14, QByteArray(1, '\1'))},
        {"a session without its field 0",
         tagged(0, QByteArray("\x01\x0d", 2) + tagged(5, QByteArray("\x01\x03\x04\x01\x00\x00\x00u", 9)))},
        {"an unknown type id deep inside", tagged(0, QByteArray("\x01\x05", 2) + tagged(60, QByteArray()))},
    };
    for (const auto &[what, bytes] : cases) {
        writeSettingsValue(bytes);
        auto service = initializedService();
        EXPECT_EQ(service->getSettings(), LocalSettings{}) << what;
        EXPECT_TRUE(service->wasReset()) << what;
        // The path is free again and stays so, since the defaults are not written on their own.
        EXPECT_FALSE(QFile::exists(boxPath())) << what;
        EXPECT_TRUE(takeLines().isEmpty()) << what;
        // Closes the box so that the next row's service opens the bytes written for it.
        store->openBox(LocalSettingsService::kBoxName)->close();
    }
}

// A damaged or cut-off file cannot stop start-up either: the box is replaced, with a warning.
TEST_F(LocalSettingsServiceTest, ADamagedOrTruncatedFileResetsTheBoxWithAWarning)
{
    testsupport::await(initializedService()->updateSettings(fullSettings()));
    store->openBox(LocalSettingsService::kBoxName)->close();
    const QByteArray good = fileBytes();

    QByteArray flipped = good;
    // Changes the lowest bit of one byte and keeps the length, so nothing but the contents can
    // give the damage away. The stored file must be longer than 40 bytes for this.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x01);
    // A session that expires at the largest 64-bit instant: showing it would overflow.
    Session farFuture = fullSession();
    farFuture.expiresAt = DateTime::fromMicrosecondsSinceEpoch(std::numeric_limits<qint64>::max());
    // Storing this record works; it is reading it back that must fail.
    testsupport::await(initializedService()->updateSettings(LocalSettings{.session = farFuture}));
    const QByteArray outOfRange = fileBytes(); // the box closed with its service
    // The last row has no bytes of its own, because its value is written through the box helper
    // inside the loop.
    const QList<std::pair<const char *, QByteArray>> cases{
        {"a date-time beyond the range", outOfRange},
        {"cut off", good.left(good.size() - 7)},
        {"a flipped bit", flipped},
        {"empty", QByteArray()},
        {"not a box file", QByteArray("garbage that is not a box")},
        {"a record that ends early", QByteArray()},
    };
    for (const auto &[what, bytes] : cases) {
        // The row is recognised by its text, so renaming it in the table means renaming it here;
        // otherwise it would turn into a second "empty" case.
        if (QByteArray(what) == "a record that ends early")
            writeSettingsValue(tagged(0, QByteArray("\x03\x0e\x01\x01", 4)));
        else
            writeFile(bytes);
        auto service = initializedService();
        EXPECT_EQ(service->getSettings(), LocalSettings{}) << what;
        EXPECT_TRUE(service->wasReset()) << what;
        const auto history = logger->history();
        // Exactly one entry is expected, and the test stops if there is none, as the next checks
        // index it.
        ASSERT_EQ(history.size(), 1) << what;
        EXPECT_EQ(history[0].level, foundation::LogLevel::warning);
        // Only the fixed beginning is compared, because the reason after the colon depends on the
        // kind of damage.
        EXPECT_TRUE(history[0].message.startsWith(
            "LocalSettingsService.init: The settings box could not be read and was reset: "))
            << history[0].message.toStdString();
        // Empties the log, so that the next row again counts a single entry.
        takeLines();
        // The new box works.
        testsupport::await(service->updateSettings(LocalSettings{.locale = "cs"}));
        EXPECT_EQ(service->getSettings().locale, "cs");
        store->openBox(LocalSettingsService::kBoxName)->close();
    }
}

// The unreadable file is the user's (a session, drafts): it is kept beside the new box, byte for
// byte, under a name no box takes, and the reset is to be told once.
TEST_F(LocalSettingsServiceTest, AnUnreadableFileIsKeptAsideAndTheResetToldOnce)
{
    const QDir folder = QFileInfo(boxPath()).dir();
    // Covers both kinds of reset, the one with a warning and the silent one. Empty bytes mark the
    // row whose file is built by the box helper.
    const QList<std::pair<const char *, QByteArray>> cases{
        {"not a box file", QByteArray("garbage that is not a box")},
        {"a type id without an adapter", QByteArray()},
    };
    for (const auto &[what, bytes] : cases) {
        if (bytes.isEmpty())
            writeSettingsValue(tagged(99, QByteArray(1, '\0')));
        else
            writeFile(bytes);
        // Taken before the service starts, because the start moves this file out of the way.
        const QByteArray before = fileBytes();
        auto service = initializedService();
        ASSERT_TRUE(service->wasReset()) << what;
        const QString kept = service->keptAside();
        EXPECT_TRUE(QFileInfo(kept).fileName().startsWith("local_settings.unreadable-")) << kept.toStdString();
        EXPECT_EQ(QFileInfo(kept).dir(), folder) << what;
        QFile keptFile(kept);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly)) << what;
        EXPECT_EQ(keptFile.readAll(), before) << what;
        // Asking for the notice also uses it up: the first call gives true, the second false.
        EXPECT_TRUE(service->takeResetNotice()) << what;
        EXPECT_FALSE(service->takeResetNotice()) << what;
        takeLines();
        // The new box is written and read as before; the kept file stays.
        testsupport::await(service->updateSettings(LocalSettings{.locale = "cs"}));
        store->openBox(LocalSettingsService::kBoxName)->close();
        auto restarted = initializedService();
        EXPECT_EQ(restarted->getSettings().locale, "cs") << what;
        // The reset belongs to the start that made it; a later start on the new box reports none.
        EXPECT_FALSE(restarted->wasReset()) << what;
        EXPECT_TRUE(QFile::exists(kept)) << what;
        store->openBox(LocalSettingsService::kBoxName)->close();
    }
    // Two resets keep two files; an empty file holds nothing to keep.
    EXPECT_EQ(folder.entryList({"local_settings.unreadable-*"}, QDir::Files).size(), 2);
    writeFile(QByteArray());
    // An empty file still counts as a reset and still gives a notice, but there is no kept path to
    // show.
    auto service = initializedService();
    EXPECT_TRUE(service->wasReset());
    EXPECT_TRUE(service->keptAside().isEmpty());
    EXPECT_TRUE(service->takeResetNotice());
    takeLines();
}

TEST_F(LocalSettingsServiceTest, AFileTheSystemWillNotLetBeReadIsNotDeleted)
{
    // A folder cannot be opened as a file, so the failure concerns access and says nothing about
    // the contents.
    ASSERT_TRUE(QDir().mkpath(boxPath())); // a folder where the file belongs
    LocalSettingsService service(store, logger);
    QFuture<void> init = service.init();
    // Runs the event loop until init ends without looking at its result; the exception comes out
    // in the next line.
    testsupport::processEventsUntil([&] { return init.isFinished(); });
    EXPECT_THROW(init.waitForFinished(), BoxIoError);
    EXPECT_FALSE(service.isInitialized());
    EXPECT_TRUE(QDir(boxPath()).exists());
    // After a failed start the service does not fall back to defaults: it remains unusable, as
    // before init.
    EXPECT_THROW(service.getSettings(), std::logic_error);
}

// Watchers are independent of each other, and writes are not filtered for equal records.
TEST_F(LocalSettingsServiceTest, EveryWatcherGetsTheCurrentRecordThenEveryWrite)
{
    auto service = initializedService();
    testsupport::await(service->updateSettings(LocalSettings{.locale = "en"}));
    auto first = collect(service->watchSettings());
    auto second = collect(service->watchSettings());
    // Both watchers receive the "en" record before the next writes, which makes it the first entry
    // in each list.
    testsupport::drainEvents();
    const LocalSettings czech{.locale = "cs"};
    testsupport::await(service->updateSettings(czech));
    testsupport::await(service->updateSettings(czech));
    testsupport::drainEvents();
    const QList<LocalSettings> expected{LocalSettings{.locale = "en"}, czech, czech};
    EXPECT_EQ(*first, expected) << "an equal record is emitted again";
    EXPECT_EQ(*second, expected);

    // The subscriptions are kept in the order of the collect() calls, so the first one belongs to
    // `first`.
    subscriptions.first().cancel();
    testsupport::await(service->updateSettings(LocalSettings{}));
    testsupport::drainEvents();
    // The cancelled watcher stays at three records, while the other one receives the fourth write.
    EXPECT_EQ(first->size(), 3);
    EXPECT_EQ(second->size(), 4);
}

} // namespace
