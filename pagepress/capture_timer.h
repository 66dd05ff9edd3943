#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace pagepress {

// The wait between two captures of a page view. The application waits on a real timer; tests
// install one that decides itself when the time has passed.
class CaptureTimer {
public:
    virtual ~CaptureTimer() = default;
    // Calls `then` on `context`'s thread once `delay` has passed, unless `context` is gone.
    virtual void wait(std::chrono::milliseconds delay, QObject *context, std::function<void()> then) = 0;

    // The real timer.
    static std::shared_ptr<CaptureTimer> system();
};

} // namespace pagepress
