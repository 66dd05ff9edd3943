/*
 * Runs AppStartup through StartupHarness and checks what it logs, shows and stores. The log is the
 * main evidence: the tests filter, count and compare its lines to learn the order of the steps and
 * how often something ran. Others read the provider container, the theme or the widgets of the
 * root. Settings are stored before start(), which reads them. Work that the first frame sets off
 * ends later in the event loop, so the tests wait for a line or a state before they assert.
 */
#include "startup_harness.h"

#include "tovrik/application/use_cases/seed_data/seed_data_use_case_providers.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/settings/update_theme_mode.h"
#include "tovrik/core/ui_restart_hook.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/app/my_app.h"
#include "tovrik/presentation/dialogs/sheets/actions/option_sheet_actions.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/startup/startup_failure_page.h"
#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QFile>
#include <QLineEdit>

#include <QPointer>

#include <gtest/gtest.h>

using namespace shelltest;
using namespace tovrik;

namespace {

// Keeps the lines of the known steps in log order, so other messages do not disturb the
// comparison. The last one is matched as a whole line, the rest by how they begin.
QStringList startupLines(const QStringList &messages)
{
    QStringList lines;
    for (const QString &m : messages)
        if (m.startsWith(QLatin1String("Sync mode")) || m.startsWith(QLatin1String("Privacy")) || m.startsWith(QLatin1String("PowerSync"))
            || m.startsWith(QLatin1String("Pre-built")) || m == QLatin1String("Local settings loaded"))
            lines << m;
    return lines;
}

// Counts whole lines, not parts of them.
int count(const QStringList &messages, const QString &line)
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), line));
}

// `stored` is empty when the user never chose a language. The logged line and the shown language
// are separate fields because they can differ.
struct LocaleCase {
    std::optional<QString> stored;
    QString system;
    QString preBuiltLine;
    QString shownLanguage;
};

// A stored "de" is logged as it stands but is not supported: on a Czech system the interface shows
// "cs", and on a German one neither choice is supported, which leaves "en". With nothing stored
// the fallback comes before the logging, so a German system gives a line that already says "en".
TEST(StartupTest, LogsItsStepsInOrderAndShowsTheLanguageOfTheStoredChoiceOrTheSystem)
{
    const QList<LocaleCase> cases{
        {"cs", "cs", "Pre-built saved locale: cs", "cs"},
        {"cs", "de", "Pre-built saved locale: cs", "cs"},
        // A stored language that is not supported: the line keeps it, the system's language shows.
        {"de", "cs", "Pre-built saved locale: de", "cs"},
        {"de", "de", "Pre-built saved locale: de", "en"},
        {std::nullopt, "cs", "Pre-built system locale: cs", "cs"},
        {std::nullopt, "de", "Pre-built system locale: en", "en"},
    };
    // A new harness has a temporary folder of its own, so one case's stored language does not
    // reach the next.
    for (const LocaleCase &c : cases) {
        SCOPED_TRACE((c.stored.value_or("none") + " on " + c.system).toStdString());
        StartupHarness harness;
        harness.storeSettings([&](LocalSettings &s) {
            s.locale = c.stored;
            s.isCrashlyticsEnabled = true;
        });
        ASSERT_NE(harness.start(QLocale(c.system)), nullptr);
        ASSERT_NE(harness.root(), nullptr);
        // The stored record switches on crash reports only, so analytics appears with its default.
        EXPECT_EQ(startupLines(harness.messages()),
                  (QStringList{"Sync mode: local-only", "Privacy settings: analytics=disabled, crashlytics=enabled", "PowerSync initialized",
                               "PowerSync schema refreshed", c.preBuiltLine, "Local settings loaded"}));
        EXPECT_EQ(tovrik_ui::AppTheme::find(harness.app())->texts().languageCode(), c.shownLanguage);
        // Crash reports do not exist on the desktop: a failure that nothing caught is logged only.
        ASSERT_TRUE(harness.errorHook);
        // Called by hand in place of the engine. The logged message is the context text given
        // here; the exception's "boom" is not part of it.
        harness.errorHook(std::make_exception_ptr(std::runtime_error("boom")), QStringLiteral("event delivery"));
        EXPECT_EQ(harness.messages(foundation::LogLevel::error).last(), "event delivery");
    }
}

// The platform reports a new system language as QEvent::LocaleChange on the application: without a
// saved language the whole interface follows it; a saved one stays.
TEST(StartupTest, FollowsAChangeOfTheSystemLanguageUnlessOneIsSaved)
{
    struct Case {
        std::optional<QString> saved;
        QString shown;
    };
    // The application changes the process-wide default locale, so it is kept here and put back
    // after the loop.
    const QLocale before;
    for (const Case &c : {Case{std::nullopt, "cs"}, Case{"en", "en"}}) {
        SCOPED_TRACE(c.saved.value_or("none").toStdString());
        StartupHarness harness;
        harness.storeSettings([&](LocalSettings &s) { s.locale = c.saved; });
        harness.start(QLocale(QStringLiteral("en_GB")));
        harness.show();
        // Looks the table up on each call, because a change of language puts another one in its
        // place.
        const auto shown = [&] { return tovrik_ui::AppTheme::find(harness.app())->texts().languageCode(); };
        ASSERT_EQ(shown(), "en");

        // This only changes the answer the application gets when it asks for the system's
        // language. Nothing follows until the event below tells it to ask.
        harness.setSystemLocale(QLocale(QStringLiteral("cs_CZ")));
        // postEvent() takes ownership of the event, so it has to be made with new and must not be
        // deleted here.
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
        // With a saved language nothing should change, so there is no state to wait for: the
        // events are run through to give a wrong change the chance to show. Without one, the wait
        // ends as soon as the language has moved away from English.
        if (c.saved)
            testsupport::drainEvents();
        else
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return shown() != "en"; }));
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(harness.container().read(currentLocaleProvider).languageCode(), c.shown);
        // Number and date formats that use the default QLocale follow the interface too.
        EXPECT_EQ(QLocale().language(), c.shown == "cs" ? QLocale::Czech : QLocale::English);
    }
    QLocale::setDefault(before);
}

// A theme switch reaches every view at once; the toolkit's own controls pass to the new scheme
// over 200 ms, linearly.
TEST(StartupTest, AThemeSwitchAnimatesTheToolkitsControlsOver200Ms)
{
    // Time on this clock moves only through advance(), which lets the test stop exactly halfway
    // through the change. It is installed before the harness is made so that the application's
    // animations use it from the start, and as it was declared first it also outlives the harness.
    tovrik_ui::ManualAnimationClock clock;
    tovrik_ui::ScopedAnimationClock scope(&clock);
    StartupHarness harness;
    // With the onboarding and the tour done, the items screen and its search field come up
    // directly. The fixed light mode gives the switch a known starting colour.
    harness.storeSettings([](LocalSettings &s) {
        s.themeMode = AppThemeMode::light;
        s.hasSeenOnboarding = true;
        s.hasCompletedFeatureTour = true;
    });
    harness.start();
    QWidget *window = harness.show();
    tovrik_ui::AppTheme *theme = tovrik_ui::AppTheme::find(harness.app());
    // One palette colour of the window stands for the toolkit's controls.
    const auto shown = [&] { return window->palette().color(QPalette::Base); };
    const QColor light = tovrik_ui::lightColorScheme().surfaceInput, dark = tovrik_ui::darkColorScheme().surfaceInput;
    ASSERT_EQ(shown(), light);
    QLineEdit *editor = nullptr;
    // The clock stands still by itself, so every poll moves it on by 16 ms; otherwise anything
    // waiting for an animation would hold up the search for the field.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        clock.advance(16);
        auto *search = window->findChild<QWidget *>(QStringLiteral("itemSearch"));
        editor = search ? search->findChild<QLineEdit *>() : nullptr;
        return editor != nullptr;
    }));

    testsupport::await(harness.container().read(updateThemeModeProvider)->call(AppThemeMode::dark));
    testsupport::drainEvents();
    // The scheme is dark at once, while the palette is still light because the clock has not moved
    // since the switch.
    EXPECT_TRUE(theme->scheme().isDark());
    EXPECT_EQ(shown(), light);
    clock.advance(100);
    // 100 of 200 ms at a linear pace is the mean of the two colours. The tolerance leaves room for
    // rounding: one step of an 8-bit channel is about 0.004.
    EXPECT_NEAR(shown().redF(), (light.redF() + dark.redF()) / 2, 0.01);
    clock.advance(100);
    EXPECT_EQ(shown(), dark);
    // The text of a field made before the switch (the items search, in the top bar) turns too.
    EXPECT_EQ(editor->palette().color(QPalette::Text), tovrik_ui::darkColorScheme().textPrimary);
}

TEST(StartupTest, KeepsTheDataFolderAndItsFilesPrivate)
{
    StartupHarness harness;
    harness.start();
    // The permission bits of everybody but the owner. ANDing a mode with this mask has to give 0.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(harness.dataFolder()) & others, 0);
    // Hidden files are listed too, so that none escapes the check. An empty list fails here, since
    // the loop would otherwise pass without checking anything.
    const auto files = QDir(harness.dataFolder()).entryInfoList(QDir::Files | QDir::Hidden);
    ASSERT_FALSE(files.isEmpty());
    // Files may not be executable for their owner either. The folder is not held to that, because
    // its owner needs the execute bit to enter it.
    for (const QFileInfo &file : files)
        EXPECT_EQ(file.permissions() & (others | QFileDevice::ExeOwner), 0) << file.fileName().toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(harness.dataFolder()).filePath("tovrik.db")));
}

TEST(StartupTest, ARestartBuildsTheViewsAndProvidersAgainFromTheSameFixedValues)
{
    StartupHarness harness;
    harness.start();
    harness.show();
    // Belongs to the views that the restart replaces, so everything to be compared later is read
    // out of it first.
    foundation::ProviderContainer &before = harness.container();
    const auto logger = before.read(loggerProvider);
    const auto database = before.read(powerSyncInstanceProvider);
    const auto service = before.read(localSettingsServiceProvider);
    const auto openapi = before.read(openapiClientProvider);
    const auto cookies = before.read(cookieHttpClientProvider);
    const LocalSettings initial = before.read(localSettingsInitProvider);
    // Held by a guard, not by address: the new view may take the old one's address.
    const QPointer<const MyApp> firstApp(harness.app());

    const UiRestartHookPtr hook = before.read(uiRestartHookProvider);
    ASSERT_TRUE(hook && hook->isMounted());
    hook->restartUi();
    // The restart is carried out in the event loop, so its count is awaited before anything new is
    // looked at.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.root()->restartCount() == 1; }));

    // Asked for again, because the harness returns the root's current container. Equal values
    // below show that the restart passed on the logger, database, service and clients and did not
    // make them a second time.
    foundation::ProviderContainer &after = harness.container();
    // A QPointer becomes null when its object is destroyed, so this shows that the old view is
    // really gone.
    EXPECT_TRUE(firstApp.isNull());
    EXPECT_NE(harness.app(), nullptr);
    EXPECT_EQ(after.read(loggerProvider), logger);
    EXPECT_EQ(after.read(powerSyncInstanceProvider), database);
    EXPECT_EQ(after.read(localSettingsServiceProvider), service);
    EXPECT_EQ(after.read(openapiClientProvider), openapi);
    EXPECT_EQ(after.read(cookieHttpClientProvider), cookies);
    EXPECT_EQ(after.read(localSettingsInitProvider), initial);
    // The new view's router has been started as well.
    EXPECT_FALSE(harness.router()->stack().isEmpty());
}

// A sheet that opens after the one that asked for it has closed (the role picked after the member
// actions) opens from the window, above the root view: the window reads the current container,
// also after a restart made a new one.
TEST(StartupTest, TheWindowReadsTheApplicationsProvidersAcrossARestart)
{
    StartupHarness harness;
    harness.start();
    QWidget *window = harness.show()->window();
    // If the window were the application view itself, the checks below would say nothing about a
    // widget above it.
    ASSERT_NE(window, static_cast<QWidget *>(harness.app()));
    ASSERT_EQ(tovrik_ui::ProviderScope::containerOf(window), &harness.container());

    harness.container().read(uiRestartHookProvider)->restartUi();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.root()->restartCount() == 1; }));
    testsupport::drainEvents();
    // harness.container() now names the container made by the restart, so the equality shows that
    // the window moved over to it.
    ASSERT_EQ(tovrik_ui::ProviderScope::containerOf(window), &harness.container());

    SelectRoleSheetAction(window, [](MemberRole) {}, MemberRole::member).show();
    testsupport::drainEvents();
    EXPECT_NE(window->findChild<tovrik_ui::PagedModalSheet *>(), nullptr);
    EXPECT_TRUE(harness.messages().contains(QStringLiteral("Opening role selection sheet")));
}

TEST(StartupTest, AFailedStepShowsTheStepAndItsMessage)
{
    StartupHarness harness;
    // The data folder's place is taken by a file: the settings store cannot open.
    QDir().mkpath(QFileInfo(harness.dataFolder()).path());
    // An empty file where the folder should be. mkpath() made only its parent, and closing the
    // file leaves it on disk.
    QFile blocker(harness.dataFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // A failed start hands over a root too, the failure page, so start() returns as usual and the
    // cast tells which of the two it is.
    QWidget *root = harness.start(QLocale(QStringLiteral("cs")));
    auto *page = qobject_cast<StartupFailurePage *>(root);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(harness.startup->failedStep(), AppStartup::Step::settingsStore);
    EXPECT_TRUE(harness.messages(foundation::LogLevel::error).contains("Start-up failed at step: settings store"));
    harness.show({900, 560});
    // The stored settings could not be read, so the page's language comes from the system's, here
    // Czech. The log line above names the step in English all the same.
    EXPECT_EQ(page->findChild<tovrik_ui::TextSpanView *>("title")->plainText(), "Ordovu se nepodařilo spustit");
    EXPECT_EQ(page->findChild<tovrik_ui::TextSpanView *>("step")->plainText(), "Neúspěšný krok: Otevření úložiště nastavení");
    EXPECT_EQ(page->findChild<tovrik_ui::TextSpanView *>("errorTitle")->plainText(), "Složka s daty není složka");
    EXPECT_EQ(page->findChild<tovrik_ui::TextSpanView *>("file")->plainText(), "Soubor: " + QDir::toNativeSeparators(harness.dataFolder()));
    // The theme comes from the page itself, because the root here is the failure page and not the
    // application view.
    harness.shoot("startup_failure", page->theme(), *page);
}

// Local-only seeding: once for the three triggers of the first frame, never when synced, and
// again after a failed attempt.
TEST(StartupTest, SeedsTheLocalRegisterOnceAfterTheFirstFrame)
{
    StartupHarness harness;
    harness.start();
    harness.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.messages().contains("_seedLocalModeIfNeeded: Seeding complete"); }));
    // The result is not asserted. If the line never comes, indexOf() gives -1 for it and the order
    // check at the end fails.
    testsupport::processEventsUntil([&] {
        return harness.messages(foundation::LogLevel::debug)
            .contains("MyApp.listen(localSettingsNProvider): isLocalOnly=true, hasCompletedLocalSetup=true");
    });
    // Taken down to the debug level, since messages() stops at info unless told otherwise and the
    // triggers' own lines are debug records.
    const QStringList log = harness.messages(foundation::LogLevel::debug);
    EXPECT_EQ(count(log, "_seedLocalModeIfNeeded: Conditions met, starting seeding..."), 1);
    EXPECT_EQ(count(log, "_seedLocalModeIfNeeded: Seeding complete"), 1);
    // The later triggers of the frame stop at the flag, before their log line.
    EXPECT_EQ(count(log, "_seedLocalModeIfNeeded: isLocalOnly=true, hasCompletedLocalSetup=false"), 1);
    // The setup flag may be seen as set only after seeding has completed; set earlier, it would
    // count a failed attempt as done.
    EXPECT_TRUE(log.indexOf("_seedLocalModeIfNeeded: Seeding complete")
                < log.indexOf("MyApp.listen(localSettingsNProvider): isLocalOnly=true, hasCompletedLocalSetup=true"));
}

TEST(StartupTest, DoesNotSeedASyncedRegister)
{
    StartupHarness harness;
    harness.storeSettings([](LocalSettings &s) { s.isSyncEnabled = true; });
    harness.start();
    harness.show();
    // Waits for the line saying that the conditions were checked and not met. Without it, the
    // missing start line below could merely mean that the check had not run yet.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return harness.messages(foundation::LogLevel::debug).contains("_seedLocalModeIfNeeded: Conditions NOT met, skipping seeding");
    }));
    testsupport::drainEvents();
    EXPECT_FALSE(harness.messages().contains("_seedLocalModeIfNeeded: Conditions met, starting seeding..."));
    EXPECT_TRUE(harness.messages().contains("Sync mode: enabled"));
}

TEST(StartupTest, TriesTheSeedingAgainAfterAFailure)
{
    StartupHarness harness;
    harness.start();
    // A root of the test's own over start-up's values, whose first seeding fails.
    foundation::ProviderContainer &values = harness.container();
    // Shared, so that every copy of the override's function counts on the same number.
    auto attempts = std::make_shared<int>(0);
    // The logger is start-up's own, which is why harness.messages() also sees what this second
    // root logs.
    RestartableRoot root(
        {loggerProvider.overrideWithValue(values.read(loggerProvider)),
         localSettingsServiceProvider.overrideWithValue(values.read(localSettingsServiceProvider)),
         localSettingsInitProvider.overrideWithValue(values.read(localSettingsInitProvider)),
         powerSyncInstanceProvider.overrideWithValue(values.read(powerSyncInstanceProvider)),
         seedLocalModeLabelsUseCaseProvider.overrideWith([attempts](foundation::Ref &ref) {
             // The count is 0 on the first call, which throws, and 1 on the second, which goes on
             // to the real use case.
             if ((*attempts)++ == 0)
                 throw std::runtime_error("disk full");
             return makeSeedLocalModeLabelsUseCase(ref);
         })},
        {});
    root.resize(800, 600);
    root.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.messages(foundation::LogLevel::error).contains("_seedLocalModeIfNeeded: Seeding FAILED"); }));
    // The flag has to be cleared after a failure: left set, it would stop every later trigger
    // before it did anything.
    EXPECT_FALSE(root.app()->isSeeding());
    // The next settings change tries again.
    testsupport::await(root.container().read(updateThemeModeProvider)->call(AppThemeMode::dark));
    // The theme has nothing to do with seeding; changing it is just a simple way to change the
    // settings and so set off another attempt.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.messages().contains("_seedLocalModeIfNeeded: Seeding complete"); }));
    // One failed attempt and one that succeeded, with none after it.
    EXPECT_EQ(*attempts, 2);
}

} // namespace
