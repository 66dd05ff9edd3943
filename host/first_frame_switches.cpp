/*
 * Turns two environment variables into a picture of the window and an orderly exit at the view's
 * first frame. The switches are read into a plain value, and install hands the view a callback
 * that carries its own copy of them.
 */
#include "host/first_frame_switches.h"

#include "engine/engine_view.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <cstdio>

namespace host {

FirstFrameSwitches FirstFrameSwitches::fromEnvironment()
{
    FirstFrameSwitches switches;
    switches.exitAfterFirstFrame = qEnvironmentVariableIntValue("ORDOVA_EXIT_AFTER_FIRST_FRAME") == 1;
    switches.screenshotPath = qEnvironmentVariable("ORDOVA_FIRST_FRAME_SCREENSHOT");
    return switches;
}

void FirstFrameSwitches::install(engine::EngineView &view, QWidget &window) const
{
    if (!any())
        return;
    // The switches are copied because the caller may install from a temporary, and QPointer turns
    // null if the window is destroyed before the frame comes.
    view.onFirstFrame([switches = *this, target = QPointer<QWidget>(&window)] {
        if (!switches.screenshotPath.isEmpty() && target) {
            // What the window system shows of the window, else what the window paints.
            QPixmap picture;
            if (QScreen *screen = target->screen())
                picture = screen->grabWindow(target->winId());
            if (picture.isNull())
                picture = target->grab();
            if (!picture.save(switches.screenshotPath))
                std::fprintf(stderr, "tovrik: cannot write %s\n", switches.screenshotPath.toLocal8Bit().constData());
        }
        if (switches.exitAfterFirstFrame) {
            std::fprintf(stdout, "first frame\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
}

} // namespace host
