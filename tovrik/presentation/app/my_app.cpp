#include "tovrik/presentation/app/my_app.h"

#include "foundation/logging/log_error.h"
#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/account/email_code_use_cases.h"
#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/app/data_notices.h"
#include "tovrik/presentation/app/qt_texts.h"
#include "tovrik/presentation/pages/feature_tour/feature_tour_wrapper.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/services/sync_state_n.h"
#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/application/use_cases/seed_data/seed_data_use_case_providers.h"
#include "tovrik/core/orientation_utils.h"
#include "tovrik/infrastructure/auth/auth_providers.h"
#include "tovrik/infrastructure/database/name_collation.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/database/register_damage.h"
#include "tovrik/infrastructure/local_storage/local_settings_opening.h"
#include "replivo/database/power_sync_database.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/seed_data/seed_color_scheme.h"
#include "tovrik/presentation/app/refused_changes_bar.h"
#include "tovrik/presentation/pages/feature_tour/feature_tour_wrapper.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/theme_providers.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/animation/c_heroine_controller.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/navigation_observers.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

TextTable tableOf(const TranslationsPtr &translations, const AppLocale &locale)
{
    return TextTable::of(translations, locale.languageCode());
}

// The toolkit's own controls pass to another scheme over this time, linearly.
constexpr int kThemeChangeMs = 200;

// Texts, numbers and the order of names in the database follow the interface's language.
void applyUiLocale(const QLocale &locale)
{
    QLocale::setDefault(locale);
    setNameCollationLanguage(locale.name());
    useQtTexts(locale);
}

} // namespace

MyApp::MyApp(foundation::ProviderContainer &container, QWidget *parent) : QWidget(parent), m_container(container)
{
    setObjectName(QStringLiteral("MyApp"));
    ProviderScope::install(this, container);
    m_theme = AppTheme::install(this, *container.read(themeColorSchemeProvider),
                                tableOf(container.read(translationsProvider), container.read(currentLocaleProvider)));
    m_theme->setPaletteTransition(kThemeChangeMs);
    applyUiLocale(container.read(uiLocaleProvider));
    watchProviders();
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, &MyApp::applicationStateChanged);
        application->installEventFilter(this);
    }
    seedLocalModeIfNeeded();
}

MyApp::~MyApp()
{
    // The container goes with this view (a restart makes a new one): the window must not keep it.
    delete m_windowScope.data();
}

AppRouter *MyApp::router() const
{
    return m_router.get();
}

void MyApp::watchProviders()
{
    auto &c = m_container;
    m_subscriptions.push_back(c.listen(routerProvider, [this](const AppRouterPtr &router) { showRouter(router); }));
    showRouter(c.read(routerProvider));
    m_subscriptions.push_back(c.listen(uiLocaleProvider, [](const QLocale &locale) { applyUiLocale(locale); }));
    m_subscriptions.push_back(c.listen(translationsProvider, [this](const TranslationsPtr &translations) {
        m_theme->setTexts(tableOf(translations, m_container.read(currentLocaleProvider)));
    }));
    m_subscriptions.push_back(c.listen(loggerProvider, [](const foundation::LoggerPtr &) {}));
    m_subscriptions.push_back(c.listen(themeColorSchemeProvider, [this](const CustomColorScheme *scheme) {
        m_theme->setScheme(*scheme);
        update();
    }));
    m_subscriptions.push_back(c.listen(uiThemeModeProvider, [](const AppThemeMode &) {}));
    m_subscriptions.push_back(c.listen(localSettingsNProvider, [this](const LocalSettings &settings) {
        const bool localOnly = !settings.isSyncEnabled;
        m_container.read(loggerProvider)
            ->debug(QStringLiteral("MyApp.listen(localSettingsNProvider): isLocalOnly=%1, hasCompletedLocalSetup=%2")
                        .arg(flag(localOnly), flag(settings.hasCompletedLocalSetup)));
        if (localOnly && !settings.hasCompletedLocalSetup)
            seedLocalModeIfNeeded();
        settingsChanged(settings);
    }));

    // Kept alive for as long as the root view: the authentication repository and the sync state
    // (which connects a signed-in, sync-enabled user at once). Their values are not used here.
    const auto logFailure = [this](const char *what) {
        return foundation::ListenOptions{false, [this, what](const foundation::StreamError &error) {
                                             m_container.read(loggerProvider)
                                                 ->error(QStringLiteral("MyApp: %1 failed").arg(QLatin1String(what)),
                                                         foundation::LogError(error.error), error.stackTrace);
                                         }};
    };
    const auto keepAlive = [&](const auto &provider, const char *name) {
        try {
            m_subscriptions.push_back(c.listen(provider, [](const auto &) {}, logFailure(name)));
        } catch (...) {
            c.read(loggerProvider)->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("MyApp: %1").arg(QLatin1String(name)));
        }
    };
    keepAlive(authApiRepositoryProvider, "authApiRepositoryProvider");
    keepAlive(syncStateNProvider, "syncStateNProvider");
    // Changes the server refused are undone: the user hears of it here, on any screen.
    const auto followRefusals = [this](const std::shared_ptr<TovrikConnector> &connector) {
        m_refusals = listenToRefusedChanges(connector, this, [this](const RefusedChanges &refused) {
            showRefusedChanges(this, refused);
        });
    };
    try {
        m_subscriptions.push_back(c.listen(tovrikConnectorProvider, followRefusals, logFailure("tovrikConnectorProvider")));
        followRefusals(c.read(tovrikConnectorProvider));
    } catch (...) {
        c.read(loggerProvider)->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("MyApp: tovrikConnectorProvider"));
    }
    settingsChanged(c.read(localSettingsNProvider));
    watchDataNotices();
}

// What start-up found of the user's files, and damage or a refused settings write found later,
// are told over any screen.
void MyApp::watchDataNotices()
{
    auto &c = m_container;
    try {
        const std::shared_ptr<LocalSettingsService> settings = c.read(localSettingsServiceProvider);
        if (const std::optional<QString> kept = takeSettingsResetNotice(settings))
            afterNextFrame([self = QPointer<MyApp>(this), kept = *kept] {
                if (self)
                    showSettingsReset(self, kept);
            });
        if (settings)
            m_settingsNotSaved = watchSettingsSaveFailures(settings).listen(this, [this](const BoxSaveFailure &failure) {
                m_container.read(loggerProvider)->warning(QStringLiteral("The settings could not be saved: ") + failure.message);
                showSettingsNotSaved(this, failure.cause, failure.message);
            });
        const std::shared_ptr<replivo::PowerSyncDatabase> database = c.read(powerSyncInstanceProvider);
        const QString file = database ? database->path() : QString();
        m_damage = watchRegisterDamage(database).listen(this, [this, file](const QString &cause) {
            m_container.read(loggerProvider)->error(QStringLiteral("The register file is damaged: ") + cause);
            showRegisterDamaged(this, file);
        });
    } catch (...) {
        c.read(loggerProvider)->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("MyApp: data notices"));
    }
}

// Notification set-up exists only in synced mode.
void MyApp::settingsChanged(const LocalSettings &settings)
{
    if (settings.isSyncEnabled && !m_notifications.isActive())
        m_notifications = m_container.listen(initializeNotificationsProvider, [](const foundation::AsyncValue<std::optional<QString>> &) {});
    else if (!settings.isSyncEnabled && m_notifications.isActive())
        m_notifications.close();
}

void MyApp::showRouter(const std::shared_ptr<AppRouter> &router)
{
    if (router == m_router)
        return;
    m_router = router;
    // Each router gets observers of its own: the flights of the shared elements (item cards) on
    // its navigation and on the sheets opened inside this view. Navigations are logged by the
    // router itself.
    m_flights = std::make_shared<CHeroineController>();
    router->setNavigationObservers({m_flights});
    NavigationObservers::install(this, {m_flights});
    // The feature tour's wrapper goes around the routed content (one wrapper for the root's life).
    if (!m_tourWrapper) {
        m_tourWrapper = new FeatureTourWrapper(router->navigator());
        Column{m_tourWrapper}.attachTo(this);
    } else {
        m_tourWrapper->setChild(router->navigator());
    }
    router->navigator()->show();
    if (router->stack().isEmpty())
        router->start();
}

QFuture<void> MyApp::systemLocalesChanged(const QList<QLocale> &locales)
{
    if (m_container.read(localSettingsNProvider).locale || locales.isEmpty())
        return QtFuture::makeReadyFuture();
    const AppLocale target = detectSystemLocale(locales.first());
    QPointer<MyApp> self(this);
    return foundation::onSettled(target.build(), this, [self](const TranslationsPtr &) {
        if (!self)
            return;
        self->m_container.invalidate(systemLocaleProvider);
        self->m_container.invalidate(currentLocaleProvider);
    });
}

bool MyApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        m_container.invalidate(systemLocaleProvider);
        const UncaughtErrorHandler uncaught = m_container.read(uncaughtErrorHandlerProvider);
        foundation::onFailed(systemLocalesChanged({m_container.read(systemLocaleProvider)}), this, [uncaught] {
            uncaught(std::current_exception(), QStringLiteral("MyApp: system language change"));
        });
    }
    return QWidget::eventFilter(watched, event);
}

void MyApp::applicationStateChanged(Qt::ApplicationState state)
{
    QTimer::singleShot(0, this, [] { OrientationUtils::setPreferendOrientations(); });
    if (state == Qt::ApplicationActive)
        refreshSessionIfNeeded();
}

// With a stored user the session is refreshed in the background; its result is not used.
void MyApp::refreshSessionIfNeeded()
{
    try {
        if (!m_container.read(localSettingsRepositoryProvider)->getCurrentUserId())
            return;
        const auto getSession = m_container.read(getSessionUseCaseProvider);
        foundation::onSettled(getSession->call().run(), this, [getSession](const auto &) {});
    } catch (...) {
        m_container.read(loggerProvider)->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("MyApp: session refresh"));
    }
}

void MyApp::seedLocalModeIfNeeded()
{
    afterNextFrame([self = QPointer<MyApp>(this)] {
        if (self)
            self->seedIfConditionsMet();
    });
}

void MyApp::seedIfConditionsMet()
{
    if (m_seeding)
        return;
    const foundation::LoggerPtr logger = m_container.read(loggerProvider);
    const LocalSettings settings = m_container.read(localSettingsNProvider);
    logger->debug(QStringLiteral("_seedLocalModeIfNeeded: isLocalOnly=%1, hasCompletedLocalSetup=%2")
                      .arg(flag(!settings.isSyncEnabled), flag(settings.hasCompletedLocalSetup)));
    if (settings.isSyncEnabled || settings.hasCompletedLocalSetup) {
        logger->debug(QStringLiteral("_seedLocalModeIfNeeded: Conditions NOT met, skipping seeding"));
        return;
    }
    m_seeding = true;
    logger->info(QStringLiteral("_seedLocalModeIfNeeded: Conditions met, starting seeding..."));
    const auto failed = [logger](const std::exception_ptr &error) {
        logger->error(QStringLiteral("_seedLocalModeIfNeeded: Seeding FAILED"), foundation::LogError(error));
    };
    try {
        const SeedLocalModeLabelsUseCasePtr seed = m_container.read(seedLocalModeLabelsUseCaseProvider);
        const TranslationsPtr translations = m_container.read(translationsProvider);
        const SeedColorScheme scheme = SeedColorScheme::from(*m_container.read(themeColorSchemeProvider));
        QPointer<MyApp> self(this);
        const QFuture<void> seeded = foundation::onSettled(seed->call(scheme, translations), this, [self, seed, logger] {
                logger->info(QStringLiteral("_seedLocalModeIfNeeded: Seeding complete"));
                if (self)
                    self->m_seeding = false;
            });
        foundation::onFailed(seeded, this, [self, failed] {
                failed(std::current_exception());
                if (self)
                    self->m_seeding = false;
            });
    } catch (...) {
        failed(std::current_exception());
        m_seeding = false;
    }
}

void MyApp::afterNextFrame(std::function<void()> callback)
{
    m_afterFrame.add(std::move(callback));
    update();
}

void MyApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Sheets, dialogs and flash bars open over the whole window: when the root view sits inside a
    // host's window, the theme moves up to that window so that they show its scheme and texts.
    if (window() != this && m_theme->root() != window()) {
        AppTheme *previous = m_theme;
        m_theme = AppTheme::install(window(), previous->scheme(), previous->texts());
        m_theme->setPaletteTransition(kThemeChangeMs);
        delete previous;
        // So do the providers: a sheet opened over the window once the sheet that asked for it
        // has closed (a role picked after the member actions) has no other view to read them from.
        m_windowScope = ProviderScope::install(window(), m_container);
        // The palette the first theme set here would hide the window's from the toolkit's own
        // controls (a text field's text) after a scheme switch.
        setPalette(QPalette());
    }
    // The view's dependencies are there now: the first of its dependency changes.
    if (!m_shownOnce) {
        m_shownOnce = true;
        seedLocalModeIfNeeded();
    }
}

void MyApp::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_theme->scheme().background);
    m_afterFrame.painted(this);
}

} // namespace tovrik
