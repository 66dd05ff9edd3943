#pragma once

namespace tovrik::firebase_platform_support {

// Whether the crash-reporting service exists on the running platform: it depends on the platform
// alone, and is false on the desktop builds (Windows and Linux).
bool supportsFirebaseCrashlytics();

} // namespace tovrik::firebase_platform_support
