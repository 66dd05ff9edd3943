/*
 * Takes the program from an empty process to its first page in a chain of asynchronous steps:
 * environment file, profile lock, settings, backend clients, database, texts and the root widget.
 * Each step starts when the one before has succeeded and leaves what later steps need in a shared
 * StartupState. m_step is moved on just before a step's own work, so a failure can be reported
 * under the right name. The chain ends in finish() with the root, a failure page or the
 * already-running page, or without a page when another copy has come to the front.
 */
#include "tovrik/presentation/startup/app_startup.h"

#include "foundation/on_settled.h"
#include "tovrik/core/env_file.h"
#include "tovrik/core/firebase_platform_support.h"
#include "tovrik/core/orientation_utils.h"
#include "tovrik/i18n/app_locale_utils.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/database/file_problem.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/powersync/ready_made_database.h"
#include "tovrik/infrastructure/local_storage/local_settings_opening.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/app/app_failure_presenter.h"
#include "tovrik/presentation/app/provider_log_observer.h"
#include "tovrik/presentation/app/restartable_root.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/theme_providers.h"
#include "tovrik/presentation/startup/already_running_page.h"
#include "tovrik/presentation/startup/first_frame_warm_up.h"
#include "tovrik/presentation/startup/startup_failure_page.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/logging/logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tovrik {

namespace {

// The opening, the mark set after it and the failure lookup all build their path from this name,
// so they speak of the same file.
const QString kDatabaseFileName = QStringLiteral("tovrik.db");

// In octal terms 0600 for files and 0700 for folders: on Unix a folder needs the execute bit,
// without which its owner could not open the files inside.
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner;

QString enabled(bool flag)
{
    return flag ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

// The data folder and the files in it are the user's alone (settings, session, database).
void makeFolderPrivate(const QString &folder)
{
    // mkpath also answers true for a folder that is already there, so a later start passes here.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the application-data folder " + folder.toStdString());
    QFile::setPermissions(folder, kOwnerOnlyFolder);
}

// Changes the files that exist at the time of the call, hidden ones included, but does not go into
// subfolders. That is why it runs again after a step that may have made new files.
void makeFilesPrivate(const QString &folder)
{
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::setPermissions(file.absoluteFilePath(), kOwnerOnlyFile);
}

// What the passes of the steps hand on.
struct StartupState {
    EnvFile env;
    std::shared_ptr<BoxStore> boxStore;
    std::shared_ptr<LocalSettingsService> settingsService;
    LocalSettings settings;
    BackendClients clients;
    PowerSyncDatabasePtr database;
    AppLocale firstLocale;
};

} // namespace

AppStartup::AppStartup(StartupEnvironment environment, QObject *parent) : QObject(parent), m_env(std::move(environment)) {}

// Null until the last step has made the root; the failure page and the already-running page do not
// set it.
RestartableRoot *AppStartup::root() const
{
    return m_root.data();
}

// The log gets these fixed English names whatever the user's language; stepName gives the
// translated ones for the failure page.
QString AppStartup::stepLogName(Step step)
{
    switch (step) {
    case Step::environment: return QStringLiteral("environment file");
    case Step::settingsStore: return QStringLiteral("settings store");
    case Step::settings: return QStringLiteral("settings");
    case Step::backend: return QStringLiteral("backend clients");
    case Step::database: return QStringLiteral("database");
    case Step::texts: return QStringLiteral("texts");
    // With no default label, a compiler that warns about switches points out a step added without
    // a name.
    case Step::other: break;
    }
    return QStringLiteral("start-up");
}

QString AppStartup::stepName(Step step, const Translations &t)
{
    switch (step) {
    case Step::environment: return t.startupStepEnvironment();
    case Step::settingsStore: return t.startupStepSettingsStore();
    case Step::settings: return t.startupStepSettings();
    case Step::backend: return t.startupStepBackend();
    case Step::database: return t.startupStepDatabase();
    case Step::texts: return t.startupStepTexts();
    case Step::other: break;
    }
    return t.startupStepOther();
}

// The future finishes when a page has been handed over or the other copy has been raised. A failed
// start finishes it too, since fail() shows a page instead of passing the error on. The promise
// belongs to the object and cannot be started afresh, so one object serves one run.
QFuture<void> AppStartup::run()
{
    m_done.start();
    const QFuture<void> done = m_done.future();
    // The step lambdas share this state, so it outlives run() itself, which returns while the
    // steps are still pending.
    auto state = std::make_shared<StartupState>();
    // The logger is stored back into m_env because fail(), alreadyRunning() and bringToFront() use
    // it there without a null check.
    const foundation::LoggerPtr logger = m_env.logger ? m_env.logger : (m_env.logger = createLogger());
    // Installed before the first step that can fail, as fail() describes the error through it.
    tovrik_ui::FailurePresenter::install(appFailurePresenter(logger));
    m_warmUp.start();

    QFuture<ProfileLock::Outcome> locked;
    // The chain's failure handler is not attached yet, so errors of these first steps are caught
    // here; otherwise they would leave run() and the future would stay unfinished.
    try {
        m_step = Step::environment;
        const QString envPath = QDir(m_env.assetsPath).filePath(QStringLiteral(".env"));
        // A missing file is a normal case and leaves the default EnvFile in the state; a file that
        // is there but cannot be loaded fails the start if load throws.
        if (QFileInfo::exists(envPath)) {
            state->env = EnvFile::load(envPath);
        } else {
            logger->info(QStringLiteral("No .env among the assets: the backend's default address is used"));
        }
        // The Firebase services do not exist on the desktop builds, and there is no screen to turn.
        OrientationUtils::setPreferendOrientations();

        m_step = Step::settingsStore;
        // The folder has to exist before the lock and the settings store are set up in it.
        makeFolderPrivate(m_env.appDataFolder);
        // Two copies on one profile would each overwrite the other's settings and data.
        m_profileLock = new ProfileLock(m_env.appDataFolder, [this] { bringToFront(); }, this);
        locked = m_profileLock->acquire();
    } catch (...) {
        fail(std::current_exception());
        return done;
    }

    // Each lambda returns a future of its own, and unwrap() flattens the two, so the next step
    // waits for the inner work and receives its result or its error.
    const QFuture<void> settingsInit = foundation::onSettled(locked, this, [this, state, logger](ProfileLock::Outcome outcome) {
            if (outcome != ProfileLock::Outcome::acquired) {
                // The chain stops here, so alreadyRunning() has to finish the start by itself.
                alreadyRunning(outcome);
                return QFuture<void>(); // cancelled: no later step runs
            }
            OpenedLocalSettings opened = openLocalSettings(m_env.appDataFolder, logger);
            // The store and the service go into the state before their initialising is done, which
            // keeps them alive while it runs.
            state->boxStore = std::move(opened.boxStore);
            state->settingsService = std::move(opened.service);
            return std::move(opened.initialized);
        })
        .unwrap();
    const QFuture<LocalSettings> settingsRead = foundation::onSettled(settingsInit, this, [this, state, logger] {
            makeFilesPrivate(m_env.appDataFolder);
            // The step moves on only after the store's initialising has succeeded, so an error in
            // it is still reported as the settings store. The later steps follow the same pattern.
            m_step = Step::settings;
            return readLocalSettings(state->settingsService, logger);
        })
        .unwrap();
    const QFuture<BackendClients> clientsMade = foundation::onSettled(settingsRead, this, [this, state, logger](const LocalSettings &settings) {
            state->settings = settings;
            logger->info(QStringLiteral("Sync mode: ") + (settings.isSyncEnabled ? QStringLiteral("enabled") : QStringLiteral("local-only")));
            // Usage analytics and crash reports exist on no desktop platform: the flags are only shown.
            logger->info(QStringLiteral("Privacy settings: analytics=%1, crashlytics=%2")
                             .arg(enabled(settings.isAnalyticsEnabled), enabled(settings.isCrashlyticsEnabled)));
            if (m_env.setErrorHook)
                m_env.setErrorHook(logUncaughtErrors(logger));
            m_step = Step::backend;
            return createBackendClients(BackendConfig(state->env), logger, m_env.appDataFolder);
        })
        .unwrap();
    const QFuture<PowerSyncDatabasePtr> databaseOpened = foundation::onSettled(clientsMade, this, [this, state, logger](const BackendClients &clients) {
            state->clients = clients;
            m_step = Step::database;
            const QString databaseFile = QDir(m_env.appDataFolder).filePath(kDatabaseFileName);
            // The check sees the file as the last run left it, before placeForMode may put a new
            // one in its place.
            checkRegisterNotEmptied(databaseFile);
            // A new user's database starts as a copy of the empty one made with the program.
            ReadyMadeDatabase::placeForMode(databaseFile, QDir(m_env.assetsPath).filePath(QStringLiteral("database/empty.db")),
                                            state->settings.isSyncEnabled);
            QFuture<PowerSyncDatabasePtr> opening = initPowerSyncAt(databaseFile, state->settings.isSyncEnabled, logger);
            // The database opens on threads of its own: this thread does the first frame's font
            // work meanwhile instead of waiting.
            m_warmUp.finish();
            return opening;
        })
        .unwrap();
    const QFuture<TranslationsPtr> textsBuilt = foundation::onSettled(databaseOpened, this, [this, state](const PowerSyncDatabasePtr &database) {
            state->database = database;
            // Reached only when the opening has succeeded, so a failed one does not set the mark.
            markRegisterPresent(QDir(m_env.appDataFolder).filePath(kDatabaseFileName));
            // Work still running at the end (a migration, a seeding) finishes and the sync worker
            // ends before the program tears its data down. The application object does not keep
            // the database: it would then go only while that object is destroyed, when no thread
            // takes events any more.
            if (QCoreApplication::instance()) {
                // The lock gives null when the database has already gone by the time of quitting,
                // and then there is nothing to close.
                const std::weak_ptr<PowerSyncDatabasePtr::element_type> weak = database;
                connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [weak] {
                    if (const PowerSyncDatabasePtr live = weak.lock())
                        live->closeAtExit();
                });
            }
            // Second pass, for the files the database step has added to the folder since the first
            // one.
            makeFilesPrivate(m_env.appDataFolder);
            m_step = Step::texts;
            // The table of the first frame is loaded now (Czech is loaded on demand); the locale
            // provider then builds it at once. A saved language that is not supported gives way
            // to the system's, by the same rule as the provider's.
            const QString systemCode = AppLocaleUtils::languageCodeOf(m_env.systemLocale());
            const std::optional<QString> &saved = state->settings.locale;
            // With a saved language, the system's code is just the fallback. With none saved, a
            // system language the program has no texts for matches nothing and gives English.
            state->firstLocale = saved ? AppLocaleUtils::instance().resolveLocale(*saved, systemCode)
                                       : AppLocaleUtils::instance().matchLanguageCode(systemCode).value_or(AppLocale::en);
            return state->firstLocale.build();
        })
        .unwrap();
    const QFuture<void> started = foundation::onSettled(textsBuilt, this, [this, state, logger](const TranslationsPtr &) {
            const std::optional<QString> &saved = state->settings.locale;
            if (saved)
                logger->info(QStringLiteral("Pre-built saved locale: ") + *saved);
            else
                logger->info(QStringLiteral("Pre-built system locale: ") + state->firstLocale.languageCode());
            logger->info(QStringLiteral("Local settings loaded"));

            m_step = Step::other;
            // The root's providers get the objects opened by the steps above, so the pages work on
            // the same database and settings service as the start-up did.
            std::vector<foundation::ProviderOverride> fixed{
                loggerProvider.overrideWithValue(logger),
                localSettingsServiceProvider.overrideWithValue(state->settingsService),
                localSettingsInitProvider.overrideWithValue(state->settings),
                powerSyncInstanceProvider.overrideWithValue(state->database),
            };
            for (foundation::ProviderOverride &value : state->clients.overrides(state->env))
                fixed.push_back(std::move(value));
            if (m_env.platformOverrides)
                for (foundation::ProviderOverride &value : m_env.platformOverrides())
                    fixed.push_back(std::move(value));
            // Given as a function and not as a value, so the system's language is asked for when
            // the provider is built. The lambda holds its own copy of the function and does not
            // need this object.
            fixed.push_back(systemLocaleProvider.overrideWith([systemLocale = m_env.systemLocale](foundation::Ref &) { return systemLocale(); }));
            auto *root = new RestartableRoot(std::move(fixed), {std::make_shared<ProviderLogObserver>(logger)});
            // Set before finish(), so whoever waits for the future finds root() filled.
            m_root = root;
            finish(root);
        });
    // One handler serves the whole chain: an error in a step skips the lambdas after it and
    // arrives here, with m_step still naming the step that failed. std::current_exception() has a
    // value only while that error is being handled.
    foundation::onFailed(started, this, [this] { fail(std::current_exception()); });
    return done;
}

void AppStartup::alreadyRunning(ProfileLock::Outcome outcome)
{
    m_alreadyRunning = true;
    if (outcome == ProfileLock::Outcome::raisedOther) {
        m_env.logger->info(QStringLiteral("Ordova is already running on this profile: its window was brought to the front"));
        // The future is finished before quitting, as no page will come to finish it.
        m_done.finish();
        if (m_env.quit)
            m_env.quit();
        return;
    }
    m_env.logger->warning(QStringLiteral("Ordova is already running on this profile and did not answer"));
    // The settings store stays closed in this case, so a saved language is not known and the
    // system's is used.
    const AppLocale locale = detectSystemLocale(m_env.systemLocale());
    foundation::onSettled(locale.build(), this, [this, locale](const TranslationsPtr &translations) {
        finish(new AlreadyRunningPage(tovrik_ui::TextTable::of(translations, locale.languageCode()), platformIsDark()));
    });
}

void AppStartup::bringToFront()
{
    m_env.logger->info(QStringLiteral("Another start on this profile asked for this window: brought to the front"));
    // Before the first page is handed over there is no window to raise.
    if (!m_shown)
        return;
    QWidget *window = m_shown->window();
    // Takes away the minimised bit and keeps the others: a window both minimised and maximised
    // comes back maximised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    // raise() changes the stacking order and activateWindow() asks for the keyboard focus; neither
    // does the other's part, and the window system may turn the second down.
    window->raise();
    window->activateWindow();
}

void AppStartup::fail(const std::exception_ptr &error)
{
    m_failed = m_step;
    // A copy for the lambda below, which runs later, when the texts are loaded.
    const Step step = m_step;
    m_env.logger->error(QStringLiteral("Start-up failed at step: ") + stepLogName(step));
    const tovrik_ui::ShownError shown = tovrik_ui::FailurePresenter::present(error);
    const std::optional<FileProblem> problem = fileProblemAt(step, error);
    if (problem)
        m_env.logger->error(QStringLiteral("Start-up failed on %1: %2").arg(problem->file, foundation::enumName(problem->cause)));
    // The system's language is used even if the settings were read before the failure, so the page
    // does not depend on them.
    const AppLocale locale = detectSystemLocale(m_env.systemLocale());
    foundation::onSettled(locale.build(), this, [this, step, shown, problem, locale](const TranslationsPtr &translations) {
        // The step's name goes in as a function of the translations, so the page looks it up in
        // its own text table.
        finish(new StartupFailurePage([step](const Translations &t) { return stepName(step, t); }, shown, problem,
                                      tovrik_ui::TextTable::of(translations, locale.languageCode()), platformIsDark()));
    });
}

// Ties an error to a file of the step it came from. Without a match the page gets nullopt and
// shows the error alone, as it does for the steps that are not listed.
std::optional<FileProblem> AppStartup::fileProblemAt(Step step, const std::exception_ptr &error) const
{
    const QDir folder(m_env.appDataFolder);
    switch (step) {
    case Step::settingsStore:
    case Step::settings:
        // The folder is asked about first; the settings file counts only when the folder gives no
        // problem.
        if (std::optional<FileProblem> problem = fileProblemOf(error, m_env.appDataFolder, true))
            return problem;
        return fileProblemOf(error, folder.filePath(LocalSettingsService::kBoxName + QStringLiteral(".box")));
    case Step::database: return fileProblemOf(error, folder.filePath(kDatabaseFileName));
    default: return std::nullopt;
    }
}

// The page is remembered for bringToFront() and handed over before the future finishes, so code
// waiting for the future runs with the page already in place.
void AppStartup::finish(QWidget *root)
{
    m_shown = root;
    if (m_env.setRoot)
        m_env.setRoot(root);
    m_done.finish();
}

} // namespace tovrik
