#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <functional>

namespace tovrik {

// Runs `write` in a zero-delay task: pages write their initial state after they were built,
// never during a build.
inline void afterBuild(std::function<void()> write)
{
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(write));
}

} // namespace tovrik
