/*
 * Answers from Qt's platform macros at compile time, so the result is fixed for each build.
 */
#include "tovrik/core/firebase_platform_support.h"

#include <QtGlobal>

namespace tovrik::firebase_platform_support {

bool supportsFirebaseCrashlytics()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS) || defined(Q_OS_MACOS)
    return true;
#else
    return false;
#endif
}

} // namespace tovrik::firebase_platform_support
