/*
 * Ends the process with a message when a check fails, and tells whether the caller runs on an
 * expected thread.
 */
#include "foundation/checks.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace foundation::checks {

void fail(const char *file, int line, const char *condition, const char *message)
{
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, message, condition);
    // std::abort() need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

bool onThread(const QThread *thread)
{
    return !thread || QThread::currentThread() == thread;
}

} // namespace foundation::checks
