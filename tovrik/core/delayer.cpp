/*
 * Implements the waits with single-shot timers that finish a promise from the event loop.
 */
#include "tovrik/core/delayer.h"

#include "foundation/clock.h"

#include <QCoreApplication>
#include <QPromise>
#include <QTimer>

namespace tovrik {

namespace {

class SystemDelayer final : public Delayer {
public:
    QFuture<void> delay(std::chrono::milliseconds duration) override
    {
        // Shared so that the timer's callback keeps it alive after this method returns; a promise
        // destroyed unfinished would cancel its future.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QFuture<void> future = promise->future();
        // The context object makes the callback run on the application's thread, whichever thread
        // asked.
        QTimer::singleShot(duration, QCoreApplication::instance(), [promise] { promise->finish(); });
        return future;
    }
    const foundation::Clock &clock() const override { return *foundation::Clock::system(); }
};

} // namespace

std::shared_ptr<Delayer> Delayer::system()
{
    static const auto delayer = std::make_shared<SystemDelayer>();
    return delayer;
}

} // namespace tovrik
