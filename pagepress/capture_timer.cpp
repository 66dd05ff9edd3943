/*
 * Waits on the event loop with a single-shot QTimer, which drops the callback if the context
 * object goes first.
 */
#include "pagepress/capture_timer.h"

#include <QTimer>

namespace pagepress {

namespace {

class SystemCaptureTimer final : public CaptureTimer {
public:
    void wait(std::chrono::milliseconds delay, QObject *context, std::function<void()> then) override
    {
        QTimer::singleShot(delay, context, std::move(then));
    }
};

} // namespace

std::shared_ptr<CaptureTimer> CaptureTimer::system()
{
    // Made on the first call and then shared.
    static const auto timer = std::make_shared<SystemCaptureTimer>();
    return timer;
}

} // namespace pagepress
