#include "tovrik_ui/animation/manual_animation_clock.h"

#include <QPointer>

#include <algorithm>

namespace tovrik_ui {

struct ManualAnimationClock::Entry : ClockTimer {
    qint64 due = 0;
    qint64 order = 0;
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void()> callback;
    bool active = true;

    void cancel() override { active = false; }
    bool isActive() const override { return active && (!hasContext || context); }
};

std::shared_ptr<ClockTimer> ManualAnimationClock::singleShot(qint64 delayMs, QObject *context, std::function<void()> callback)
{
    auto entry = std::make_shared<Entry>();
    entry->due = now_ + std::max<qint64>(0, delayMs);
    entry->order = sequence_++;
    entry->context = context;
    entry->hasContext = context != nullptr;
    entry->callback = std::move(callback);
    timers_.append(entry);
    return entry;
}

void ManualAnimationClock::advance(qint64 ms)
{
    const qint64 end = now_ + ms;
    while (now_ < end) {
        // Stop at the next frame or at the next timer's due time, whichever comes first.
        qint64 next = std::min(end, now_ + frameMs_);
        for (const auto &e : timers_) {
            if (e->isActive() && e->due > now_ && e->due < next)
                next = e->due;
        }
        now_ = next;
        runDue();
        emit tick(now_);
    }
    runDue();
}

void ManualAnimationClock::runDue()
{
    for (;;) {
        timers_.removeIf([](const std::shared_ptr<Entry> &e) { return !e->isActive(); });
        auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto &a, const auto &b) {
            return a->due != b->due ? a->due < b->due : a->order < b->order;
        });
        if (next == timers_.end() || (*next)->due > now_)
            return;
        std::shared_ptr<Entry> entry = *next;
        timers_.erase(next);
        entry->active = false;
        entry->callback();
    }
}

int ManualAnimationClock::pendingTimers() const
{
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const auto &e) { return e->isActive(); }));
}

} // namespace tovrik_ui
