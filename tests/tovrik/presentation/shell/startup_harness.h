#pragma once

#include "support/event_loop.h"
#include "support/screenshot.h"

#include "stored_settings.h"
#include "tovrik/presentation/app/my_app.h"
#include "tovrik/presentation/app/restartable_root.h"
#include "tovrik/presentation/startup/app_startup.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QTemporaryDir>

#include <memory>

namespace shelltest {

// Runs the application's start-up in this process over a data folder of its own, as the program
// does (no .env, no platform services), keeping the root it hands over.
class StartupHarness {
public:
    StartupHarness() = default;
    // Over the data folder of another harness: a second start on one profile.
    explicit StartupHarness(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    QString dataFolder() const { return m_dataFolder.isEmpty() ? m_dir.filePath(QStringLiteral("data")) : m_dataFolder; }
    QString assetsFolder() const { return m_dir.filePath(QStringLiteral("assets")); }

    // Stores a settings record before start-up reads it.
    void storeSettings(const std::function<void(tovrik::LocalSettings &)> &change) { storeSettingsAt(dataFolder(), change); }

    // Starts with the system's language `system`; waits until a root was handed over.
    QWidget *start(const QLocale &system = QLocale(QStringLiteral("en")))
    {
        m_system = system;
        tovrik::StartupEnvironment env;
        env.assetsPath = assetsFolder();
        env.appDataFolder = dataFolder();
        env.systemLocale = [this] { return m_system; };
        env.platformOverrides = platformOverrides;
        env.setErrorHook = [this](engine::ErrorHook hook) { errorHook = std::move(hook); };
        env.setRoot = [this](QWidget *root) { m_root.reset(root); };
        env.quit = [this] { ++quits; };
        startup = std::make_unique<tovrik::AppStartup>(std::move(env));
        testsupport::await(startup->run(), 20000);
        return m_root.get();
    }

    // The system language the running application sees from now on.
    void setSystemLocale(const QLocale &system) { m_system = system; }

    // The root shown in a window of `size`, settled.
    QWidget *show(QSize size = {1280, 720})
    {
        m_root->resize(size);
        m_root->show();
        testsupport::drainEvents();
        return m_root.get();
    }

    tovrik::RestartableRoot *root() const { return startup->root(); }
    tovrik::MyApp *app() const { return root()->app(); }
    foundation::ProviderContainer &container() const { return root()->container(); }
    tovrik::AppRouter *router() const { return app()->router(); }

    // The messages of the log's records of `level` and more severe, oldest first.
    QStringList messages(foundation::LogLevel least = foundation::LogLevel::info) const
    {
        QStringList lines;
        for (const foundation::LogRecord &record : startup->logger()->history())
            if (int(record.level) <= int(least))
                lines << record.message;
        return lines;
    }

    // Saves the light and the dark screenshot of the root's window.
    void shoot(const QString &name, tovrik_ui::AppTheme &theme, QWidget &widget)
    {
        const tovrik_ui::CustomColorScheme &before = theme.scheme();
        for (const auto *scheme : {&tovrik_ui::lightColorScheme(), &tovrik_ui::darkColorScheme()}) {
            theme.setScheme(*scheme);
            testsupport::drainEvents();
            testsupport::saveScreenshot(widget, name, scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
        }
        theme.setScheme(before);
    }

    std::unique_ptr<tovrik::AppStartup> startup;
    engine::ErrorHook errorHook;
    // How often start-up asked to end the program.
    int quits = 0;
    // The platform's services (fakes), when a test gives them before start().
    std::function<std::vector<foundation::ProviderOverride>()> platformOverrides;

private:
    QTemporaryDir m_dir;
    QString m_dataFolder;
    QLocale m_system;
    std::unique_ptr<QWidget> m_root;
};

} // namespace shelltest
