#pragma once

// The one assertion for programming errors: conditions that hold in every correct program, such
// as a main-thread object touched from a worker thread. Development and test builds define
// ORDOVA_CHECKS (every build type but Release and MinSizeRel); there a failed check prints where
// it failed and why, and aborts, so a test that breaks one fails. Release builds compile the
// checks out. Failures that callers or users can cause are never checked this way: they are
// reported as values or exceptions of their own.
//
//   ORDOVA_ASSERT(index < size, "index out of range");
//   ORDOVA_ASSERT_MAIN_THREAD("Box::put");      // the QCoreApplication's thread, when there is one
//   ORDOVA_ASSERT_THREAD(m_thread, "Box::put"); // the thread an object was created on

class QThread;

namespace foundation::checks {

[[noreturn]] void fail(const char *file, int line, const char *condition, const char *message);
// Whether the calling thread is the application's main thread; true when no application exists.
bool onMainThread();
bool onThread(const QThread *thread);

} // namespace foundation::checks

#ifdef ORDOVA_CHECKS
#define ORDOVA_ASSERT(condition, message)                                                                  \
    do {                                                                                                   \
        if (!(condition))                                                                                  \
            ::foundation::checks::fail(__FILE__, __LINE__, #condition, message);                           \
    } while (false)
#else
#define ORDOVA_ASSERT(condition, message)                                                                  \
    do {                                                                                                   \
    } while (false)
#endif

#define ORDOVA_ASSERT_MAIN_THREAD(where) ORDOVA_ASSERT(::foundation::checks::onMainThread(), where " used off the main thread")
#define ORDOVA_ASSERT_THREAD(thread, where) ORDOVA_ASSERT(::foundation::checks::onThread(thread), where " used off its own thread")
