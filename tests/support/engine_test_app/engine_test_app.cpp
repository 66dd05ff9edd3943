// A stand-in application for the engine and host tests. Its first entry-point argument chooses
// what it does:
//   "root"           hands over a plain root widget
//   "throw"          throws from the entry point
//   "fail"           reports the fatal error "no database" and answers 2
//   "late-fail"      hands over a root, then reports the fatal error "settings unreadable" later
//   "throw-in-event" hands over a root and installs an error hook that writes "hook caught: "
//                    and the failure on standard output and ends the event loop with code 3,
//                    then throws from a timer's event

#include "engine/api/app_engine.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <stdexcept>

namespace {

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int ordova_app_main(engine::AppEngine *engine)
{
    const QStringList arguments = engine->entryPointArguments();
    const QString mode = arguments.value(0, QStringLiteral("root"));
    if (mode == u"throw")
        throw std::runtime_error("entry point exploded");
    if (mode == u"fail") {
        engine->reportFatalError(QStringLiteral("no database"));
        return 2;
    }

    engine->view().setRoot(new QWidget);
    if (mode == u"late-fail") {
        QTimer::singleShot(0, [engine] { engine->reportFatalError(QStringLiteral("settings unreadable")); });
    } else if (mode == u"throw-in-event") {
        engine->setErrorHook([](std::exception_ptr error, const QString &) {
            std::printf("hook caught: %s\n", describe(error).toUtf8().constData());
            std::fflush(stdout);
            QCoreApplication::exit(3);
        });
        QTimer::singleShot(0, [] { throw std::runtime_error("timer exploded"); });
    }
    return 0;
}
