#pragma once

#include "engine/api/app_engine.h"
#include "foundation/logging/logger.h"
#include "foundation/providers/provider_override.h"
#include "tovrik/core/profile_lock.h"
#include "tovrik/domain/errors/file_problem.h"
#include "tovrik/presentation/startup/first_frame_warm_up.h"

#include <QFuture>
#include <QLocale>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace tovrik {

class RestartableRoot;
class Translations;

// What start-up takes from the platform (the engine in the program, fakes in tests).
struct StartupEnvironment {
    // The folder of the assets (".env" among them).
    QString assetsPath;
    // The application-data folder: the settings boxes, the database and the cookies (0700).
    QString appDataFolder;
    // The platform's primary locale, asked whenever it is needed.
    std::function<QLocale()> systemLocale = [] { return QLocale::system(); };
    // The fixed values of the platform's services (file saver, share, …).
    std::function<std::vector<foundation::ProviderOverride>()> platformOverrides;
    // Installs the handler of the failures nothing caught.
    std::function<void(engine::ErrorHook)> setErrorHook;
    // Hands the window's root over.
    std::function<void(QWidget *root)> setRoot;
    // The application logger; made by start-up when none is given.
    foundation::LoggerPtr logger;
    // Ends the program: a second start on a profile whose running copy came to the front.
    std::function<void()> quit;
};

// The start-up of the application, one asynchronous pass on the user-interface thread: logger,
// environment file, settings store and record, privacy flags, error handlers, backend clients,
// database, the text table of the first frame, then the restartable root with the container of
// the six fixed values. A step that fails stops the pass: the window then shows the failed step
// and the failure's localised message, and the log has the details. Another copy running on the
// data folder stops it before any data is read: that copy is asked to come to the front and this
// one quits, or, when it does not answer, the window says that Ordova is already running.
class AppStartup : public QObject {
    Q_OBJECT
public:
    enum class Step { environment, settingsStore, settings, backend, database, texts, other };

    explicit AppStartup(StartupEnvironment environment, QObject *parent = nullptr);

    // Runs the pass; completes once a root (the application, or the failure page) was handed over.
    QFuture<void> run();

    const foundation::LoggerPtr &logger() const { return m_env.logger; }
    // The root handed over (null before, and after a failure).
    RestartableRoot *root() const;
    // The step that failed, if one did.
    std::optional<Step> failedStep() const { return m_failed; }
    // Whether another copy runs on the profile (this one then touched none of its data).
    bool foundAlreadyRunning() const { return m_alreadyRunning; }

    static QString stepLogName(Step step);
    static QString stepName(Step step, const Translations &t);

private:
    void fail(const std::exception_ptr &error);
    void alreadyRunning(ProfileLock::Outcome outcome);
    void bringToFront();
    // The file of the data folder that `error` at `step` is about, and why, when it tells.
    std::optional<FileProblem> fileProblemAt(Step step, const std::exception_ptr &error) const;
    void finish(QWidget *root);

    StartupEnvironment m_env;
    Step m_step = Step::other;
    std::optional<Step> m_failed;
    QPointer<RestartableRoot> m_root;
    QPointer<QWidget> m_shown;
    ProfileLock *m_profileLock = nullptr;
    bool m_alreadyRunning = false;
    QPromise<void> m_done;
    FirstFrameWarmUp m_warmUp;
};

} // namespace tovrik
