#pragma once

#include <QString>

namespace engine {
class EngineView;
}
class QWidget;

namespace host {

// Switches for tests and benchmarks, read from the environment:
// ORDOVA_EXIT_AFTER_FIRST_FRAME=1 ends the program with exit code 0 after the view's first
// painted frame (writing "first frame" on standard output first); ORDOVA_FIRST_FRAME_SCREENSHOT
// names a PNG file that receives a picture of the window at that frame.
struct FirstFrameSwitches {
    bool exitAfterFirstFrame = false;
    QString screenshotPath;

    static FirstFrameSwitches fromEnvironment();
    bool any() const { return exitAfterFirstFrame || !screenshotPath.isEmpty(); }
    // Arms the switches on `view`, whose window is `window`.
    void install(engine::EngineView &view, QWidget &window) const;
};

} // namespace host
