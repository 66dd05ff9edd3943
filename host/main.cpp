// tovrik: opens the window "Ordova", starts the engine with the compiled application from the
// folder "data" beside the program, registers the plug-ins and runs the event loop until the
// window is closed or the program is asked to end by a signal (exit code 0). When the engine or
// the application cannot start, it writes one line naming the file and the reason on standard
// error and ends with exit code 1.

#include "engine/engine_application.h"
#include "host/engine_window.h"
#include "host/first_frame_switches.h"
#include "host/termination_signals.h"

#include <cstdio>

int main(int argc, char **argv)
{
    engine::EngineApplication application(argc, argv);
    const host::TerminationSignals terminationSignals;

    engine::EngineProject project = engine::EngineProject::besideExecutable();
    project.setEntryPointArguments(QCoreApplication::arguments().mid(1));

    host::EngineWindow window(project);
    if (!window.open(QStringLiteral("Ordova"), QPoint(10, 10), QSize(1280, 720))) {
        std::fprintf(stderr, "tovrik: cannot start Ordova: %s\n", window.errorString().toLocal8Bit().constData());
        return 1;
    }
    window.setQuitWhenClosed(true);
    host::FirstFrameSwitches::fromEnvironment().install(*window.controller()->view(), window);
    return application.exec();
}
