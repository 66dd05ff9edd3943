#pragma once

#include "foundation/futures.h"
#include "foundation/on_settled.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <exception>
#include <functional>

namespace tovrik {

using FutureStep = std::function<QFuture<void>()>;

// Runs the steps one after another, each started once the one before has completed; the first
// failure (thrown at once or through its future) ends the run with it. With a `context` every
// step after the first starts on the context's thread (steps that call objects of the
// user-interface thread after work on a database thread pass one of that thread); without one,
// on whichever thread completed the step before.
inline QFuture<void> inSequence(QList<FutureStep> steps, QObject *context = nullptr)
{
    if (steps.isEmpty())
        return QtFuture::makeReadyFuture();
    const FutureStep first = steps.takeFirst();
    QFuture<void> started;
    try {
        started = first();
    } catch (...) {
        return foundation::failedFuture<void>(std::current_exception());
    }
    const auto rest = [steps, context] { return inSequence(steps, context); };
    if (context)
        return foundation::onSettled(started, context, rest).unwrap();
    return started.then(QtFuture::Launch::Sync, rest).unwrap();
}

} // namespace tovrik
