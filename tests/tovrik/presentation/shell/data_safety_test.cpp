#include "startup_harness.h"

#include "tovrik/core/profile_lock.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "foundation/whole_file.h"
#include "replivo/database/power_sync_database.h"
#include "tovrik/presentation/startup/already_running_page.h"
#include "tovrik/presentation/startup/startup_failure_page.h"
#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace shelltest;
using namespace tovrik;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The texts of the page that are shorter than their wrapped lines need (a line cut off).
QStringList cutTexts(const QWidget *page)
{
    QStringList cut;
    for (const auto *view : page->findChildren<tovrik_ui::TextSpanView *>()) {
        if (view->isVisible() && view->height() < view->heightForWidth(view->width()))
            cut << view->objectName();
    }
    return cut;
}

QString textOf(const QWidget *page, const char *name)
{
    const auto *view = page->findChild<tovrik_ui::TextSpanView *>(QLatin1String(name));
    return view ? view->plainText() : QStringLiteral("<none>");
}

QList<tovrik_ui::CFlashBar *> barsOf(QWidget *root)
{
    return root->window()->findChildren<tovrik_ui::CFlashBar *>();
}

// A register made by a start in `folder` (seeded, then closed), with the first page of its items
// table overwritten; answers the file's bytes as damaged.
QByteArray damagedRegisterAt(const QString &folder)
{
    const QString databaseFile = QDir(folder).filePath("tovrik.db");
    {
        StartupHarness maker(folder);
        maker.storeSettings([](LocalSettings &s) { s.hasSeenOnboarding = true; });
        maker.start();
        maker.show();
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] { return maker.messages().contains("_seedLocalModeIfNeeded: Seeding complete"); }, 20000));
        // As at the program's end: the log is folded into the file.
        maker.container().read(powerSyncInstanceProvider)->closeAtExit();
    }
    // The items tables of both modes, whichever the items view reads.
    sqlite3 *db = nullptr;
    QList<int> rootPages;
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Every page in the file itself, none left in the log, which would hide the damage.
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name LIKE 'ps_data%items'", -1, &statement,
                           nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            rootPages.append(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    EXPECT_EQ(rootPages.size(), 2);
    QFile file(databaseFile);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    for (const int page : rootPages) {
        file.seek(qint64(page - 1) * 4096);
        file.write(QByteArray(4096, '\xab'));
    }
    file.close();
    return bytesOf(databaseFile);
}

// The failure page's cause, what to do and the file, for each thing the data folder can hold.
TEST(DataSafetyTest, AStartUpFailureNamesTheCauseAndTheFile)
{
    struct Case {
        const char *name;
        std::function<void(const QString &folder)> prepare;
        AppStartup::Step step;
        QString file;
        QString title;
        QString czechTitle;
    };
    const QList<Case> cases{
        {"not-a-database",
         [](const QString &folder) {
             QByteArray noise(64 * 1024, '\0');
             QRandomGenerator generator(7);
             for (char &c : noise)
                 c = char(generator.bounded(256));
             writeBytes(QDir(folder).filePath("tovrik.db"), noise);
         },
         AppStartup::Step::database, "tovrik.db", "The data file is not a database", "Datový soubor není databáze"},
        {"truncated",
         [](const QString &folder) {
             const QString file = QDir(folder).filePath("tovrik.db");
             damagedRegisterAt(folder);
             QByteArray bytes = bytesOf(file);
             writeBytes(file, bytes.left(2 * 4096));
         },
         AppStartup::Step::database, "tovrik.db", "The data file is damaged", "Datový soubor je poškozený"},
        {"not-a-folder", [](const QString &folder) { writeBytes(folder, "a file where the folder belongs"); }, AppStartup::Step::settingsStore,
         "", "The data folder is not a folder", "Složka s daty není složka"},
        {"emptied",
         [](const QString &folder) {
             writeBytes(QDir(folder).filePath("tovrik.db.had-data"), {});
             writeBytes(QDir(folder).filePath("tovrik.db"), {});
         },
         AppStartup::Step::database, "tovrik.db", "The data file is empty", "Datový soubor je prázdný"},
    };
    for (const Case &c : cases) {
        for (const char *language : {"en", "cs"}) {
            StartupHarness harness;
            c.prepare(harness.dataFolder());
            const QString file = c.file.isEmpty() ? harness.dataFolder() : QDir(harness.dataFolder()).filePath(c.file);
            const QByteArray before = bytesOf(file);
            QWidget *root = harness.start(QLocale(QString::fromLatin1(language)));
            auto *page = qobject_cast<StartupFailurePage *>(root);
            ASSERT_NE(page, nullptr) << c.name;
            EXPECT_EQ(harness.startup->failedStep(), c.step) << c.name;
            harness.show({900, 560});
            const bool czech = QByteArray(language) == "cs";
            EXPECT_EQ(textOf(page, "errorTitle"), czech ? c.czechTitle : c.title) << c.name;
            EXPECT_EQ(textOf(page, "file"), (czech ? "Soubor: " : "File: ") + QDir::toNativeSeparators(file)) << c.name;
            EXPECT_NE(textOf(page, "errorDescription"), "<none>") << c.name;
            EXPECT_EQ(textOf(page, "detailsHint"), "<none>") << c.name;
            EXPECT_EQ(textOf(page, "mark") != "<none>", QByteArray(c.name) == "emptied") << c.name;
            EXPECT_EQ(cutTexts(page), QStringList()) << c.name;
            harness.shoot(QStringLiteral("startup-failure-%1-%2").arg(QLatin1String(c.name), QLatin1String(language)), page->theme(), *page);
            harness.startup.reset();
            testsupport::drainEvents();
            // Nothing was made anew or written in the file's place.
            EXPECT_TRUE(bytesOf(file) == before) << c.name;
        }
    }
}

// A data folder of another user (or one this user may only read): the page says that Ordova may
// not use it. Needs the root account to act as another user; as any other user it is skipped.
TEST(DataSafetyTest, AFolderThisUserMayNotWriteIsToldAsNoPermission)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to act as another user";
    StartupHarness harness;
    QDir().mkpath(harness.dataFolder());
    storeSettingsAt(harness.dataFolder(), [](LocalSettings &s) { s.hasSeenOnboarding = true; });
    // Every folder on the way may be entered; the data folder itself belongs to root.
    for (QString folder = harness.dataFolder(); folder != QDir::rootPath() && folder != QDir::tempPath();
         folder = QFileInfo(folder).path())
        QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther | QFile::ReadOther);
    QFile::setPermissions(harness.assetsFolder(), QFile::permissions(harness.assetsFolder()) | QFile::ExeOther | QFile::ReadOther);
    const QByteArray before = bytesOf(QDir(harness.dataFolder()).filePath("local_settings.box"));

    const int previous = setfsuid(65534);
    QWidget *root = harness.start();
    setfsuid(previous);
    auto *page = qobject_cast<StartupFailurePage *>(root);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(harness.startup->failedStep(), AppStartup::Step::settingsStore);
    harness.show({900, 560});
    EXPECT_EQ(textOf(page, "errorTitle"), "No permission to use the data");
    EXPECT_EQ(textOf(page, "file"), "File: " + QDir::toNativeSeparators(harness.dataFolder()));
    harness.shoot("startup-failure-no-permission-en", page->theme(), *page);
    EXPECT_TRUE(bytesOf(QDir(harness.dataFolder()).filePath("local_settings.box")) == before);
}

// A settings file that cannot be read is kept beside the new one, byte for byte, and the user
// hears of it once, with the kept file's name.
TEST(DataSafetyTest, UnreadableSettingsAreKeptAsideAndTold)
{
    for (const char *language : {"en", "cs"}) {
        tovrik_ui::ManualAnimationClock clock;
        const tovrik_ui::ScopedAnimationClock scopedClock(&clock);
        StartupHarness harness;
        const QByteArray garbage("garbage that is no settings box");
        writeBytes(QDir(harness.dataFolder()).filePath("local_settings.box"), garbage);
        harness.start(QLocale(QString::fromLatin1(language)));
        QWidget *root = harness.show();
        testsupport::drainEvents();
        const QStringList kept = QDir(harness.dataFolder()).entryList({"local_settings.unreadable-*.box"}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        const QString keptPath = QDir(harness.dataFolder()).filePath(kept.first());
        EXPECT_TRUE(bytesOf(keptPath) == garbage);
        const QList<tovrik_ui::CFlashBar *> bars = barsOf(root);
        ASSERT_EQ(bars.size(), 1);
        const bool czech = QByteArray(language) == "cs";
        EXPECT_EQ(bars[0]->titleText(), czech ? "Nastavení bylo obnoveno na výchozí" : "Settings were reset");
        EXPECT_TRUE(bars[0]->contentText().contains(QDir::toNativeSeparators(keptPath))) << bars[0]->contentText().toStdString();
        clock.advance(600); // the bar has slid in
        testsupport::drainEvents();
        harness.shoot(QStringLiteral("settings-reset-%1").arg(QLatin1String(language)), *tovrik_ui::AppTheme::find(harness.app()), *root);
        // Told once: a restart of the views does not tell it again.
        harness.root()->restart();
        testsupport::drainEvents();
        EXPECT_EQ(barsOf(harness.root()).size(), 1);
    }
}

// Settings changes on a full disk: the running program keeps them, the file keeps its last whole
// contents, and the user hears of it once, with the cause, however many changes fail.
TEST(DataSafetyTest, SettingsThatCannotBeSavedAreToldOnceAndKept)
{
    for (const char *language : {"en", "cs"}) {
        tovrik_ui::ManualAnimationClock clock;
        const tovrik_ui::ScopedAnimationClock scopedClock(&clock);
        StartupHarness harness;
        harness.storeSettings([](LocalSettings &s) { s.hasSeenOnboarding = true; });
        harness.start(QLocale(QString::fromLatin1(language)));
        QWidget *root = harness.show();
        // The first start's own settings writes are done before the disk fills.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return harness.messages().contains("_seedLocalModeIfNeeded: Seeding complete"); }, 20000));
        testsupport::drainEvents();
        const QString file = QDir(harness.dataFolder()).filePath("local_settings.box");
        const QByteArray before = bytesOf(file);
        ASSERT_FALSE(before.isEmpty());
        const std::shared_ptr<LocalSettingsRepository> settings = harness.container().read(localSettingsRepositoryProvider);
        {
            foundation::ScopedFileWriteFault fault(foundation::FileWriteCause::diskFull, 1 << 20);
            QFuture<void> first = settings->setCurrentUserName(QStringLiteral("Eva"));
            QFuture<void> second = settings->setCurrentUserName(QStringLiteral("Ema"));
            testsupport::processEventsUntil([&] { return first.isFinished() && second.isFinished(); });
            EXPECT_NO_THROW(second.waitForFinished());
            testsupport::drainEvents();
        }
        EXPECT_EQ(settings->getCurrentUserName(), std::optional<QString>(QStringLiteral("Ema")));
        EXPECT_TRUE(bytesOf(file) == before) << "the settings file was changed";
        const QList<tovrik_ui::CFlashBar *> bars = barsOf(root);
        ASSERT_EQ(bars.size(), 1) << "told once for two failed saves";
        const bool czech = QByteArray(language) == "cs";
        EXPECT_EQ(bars[0]->titleText(), czech ? "Nastavení nebylo uloženo" : "Settings not saved");
        EXPECT_EQ(bars[0]->contentText(),
                  czech ? "Nastavení se nepodařilo uložit: disk je plný. Vaše změny platí, dokud Ordovu nezavřete. Uvolněte místo a "
                          "při další změně se uloží všechny."
                        : "Settings could not be saved: the disk is full. Your changes stay until Ordova is closed. Free some space, "
                          "and your next change saves them all.");
        EXPECT_TRUE(harness.messages().join('\n').contains("The settings could not be saved"));
        clock.advance(600); // the bar has slid in
        testsupport::drainEvents();
        harness.shoot(QStringLiteral("settings-not-saved-%1").arg(QLatin1String(language)), *tovrik_ui::AppTheme::find(harness.app()), *root);
    }
}

// A register whose items table is damaged: the user is told at once, with the file, and nothing
// more reaches the file.
TEST(DataSafetyTest, ADamagedRegisterIsToldAndNotWrittenTo)
{
    for (const char *language : {"en", "cs"}) {
        StartupHarness harness;
        const QString file = QDir(harness.dataFolder()).filePath("tovrik.db");
        const QByteArray damaged = damagedRegisterAt(harness.dataFolder());
        tovrik_ui::ManualAnimationClock clock;
        const tovrik_ui::ScopedAnimationClock scopedClock(&clock);
        QWidget *root = harness.start(QLocale(QString::fromLatin1(language)));
        ASSERT_EQ(qobject_cast<StartupFailurePage *>(root), nullptr);
        harness.show();
        testsupport::processEventsUntil([&] { return !barsOf(root).isEmpty(); }, 10000);
        const QList<tovrik_ui::CFlashBar *> bars = barsOf(root);
        ASSERT_EQ(bars.size(), 1);
        const bool czech = QByteArray(language) == "cs";
        EXPECT_EQ(bars[0]->titleText(), czech ? "Datový soubor je poškozený" : "The data file is damaged");
        EXPECT_TRUE(bars[0]->contentText().contains(QDir::toNativeSeparators(file))) << bars[0]->contentText().toStdString();
        clock.advance(600); // the bar has slid in
        testsupport::drainEvents();
        harness.shoot(QStringLiteral("register-damaged-%1").arg(QLatin1String(language)), *tovrik_ui::AppTheme::find(harness.app()), *root);
        harness.container().read(powerSyncInstanceProvider)->closeAtExit();
        EXPECT_TRUE(bytesOf(file) == damaged) << "the damaged file was written to";
        EXPECT_FALSE(QFileInfo(file + "-wal").size() > 0);
    }
}

// A second start on the profile brings the running copy's window to the front and ends without
// reading or writing anything of the profile's.
TEST(DataSafetyTest, ASecondStartOnOneProfileBringsTheFirstToTheFront)
{
    StartupHarness first;
    first.storeSettings([](LocalSettings &s) {
        s.hasSeenOnboarding = true;
        s.hasCompletedLocalSetup = true;
    });
    first.start();
    first.show();
    const QStringList files = QDir(first.dataFolder()).entryList(QDir::Files);

    StartupHarness second(first.dataFolder());
    EXPECT_EQ(second.start(), nullptr);
    EXPECT_TRUE(second.startup->foundAlreadyRunning());
    EXPECT_EQ(second.quits, 1);
    EXPECT_TRUE(first.messages().contains("Another start on this profile asked for this window: brought to the front"));
    EXPECT_TRUE(second.messages().contains("Ordova is already running on this profile: its window was brought to the front"));
    EXPECT_EQ(QDir(first.dataFolder()).entryList(QDir::Files), files);

    // Once the first has ended, a start on the profile runs.
    first.container().read(powerSyncInstanceProvider)->closeAtExit();
    first.startup.reset();
    testsupport::drainEvents();
    StartupHarness third(first.dataFolder());
    QWidget *root = third.start();
    EXPECT_NE(qobject_cast<RestartableRoot *>(root), nullptr);
}

// A copy that holds the profile and does not answer: the second start says that Ordova is already
// running, touching nothing.
TEST(DataSafetyTest, ACopyThatDoesNotAnswerIsToldAsAlreadyRunning)
{
    for (const char *language : {"en", "cs"}) {
        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        QDir().mkpath(folder);
        QLockFile held(ProfileLock::lockFileOf(folder));
        ASSERT_TRUE(held.tryLock(0));
        StartupHarness second(folder);
        QWidget *root = second.start(QLocale(QString::fromLatin1(language)));
        auto *page = qobject_cast<AlreadyRunningPage *>(root);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(second.quits, 0);
        second.show({900, 560});
        const bool czech = QByteArray(language) == "cs";
        EXPECT_EQ(textOf(page, "title"), czech ? "Ordova už běží" : "Ordova is already running");
        second.shoot(QStringLiteral("already-running-%1").arg(QLatin1String(language)), page->theme(), *page);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"ordova.lock"});
    }
}

} // namespace
