#pragma once

#include "foundation/logging/log_observer.h"
#include "foundation/logging/logger.h"
#include "tovrik/infrastructure/logging/crash_reporter.h"

#include <atomic>
#include <functional>
#include <memory>

namespace tovrik {

// Forwards the application logger's records to crash reporting: every line as a breadcrumb
// "[<title>] <message>", every error and exception record as a non-fatal report whose reason is
// the record's message. Secrets are masked in everything it sends.
//
// For each record it forwards only when all of these hold: the user's stored consent is known and
// allows crash reports (set with setConsent; nothing is sent before), crash reporting is
// supported on the platform, a reporter is present, its app is initialised, and its collection
// flag is on. It never waits for the reporter and never fails the logger.
class CrashlyticsLogObserver final : public foundation::LogObserver {
public:
    using PlatformSupport = std::function<bool()>;

    // `reporter` may be null on a platform without one; `supported` is
    // firebase_platform_support::supportsFirebaseCrashlytics unless a test gives another.
    explicit CrashlyticsLogObserver(CrashReporterPtr reporter, PlatformSupport supported = {});

    // The observer attached to `logger`, if it is one of these.
    static std::shared_ptr<CrashlyticsLogObserver> of(const foundation::LoggerPtr &logger);

    // The consent `isCrashlyticsEnabled` as stored in the local settings.
    void setConsent(bool allowed) { m_consent.store(allowed ? kAllowed : kRefused); }

    void onLog(const foundation::LogRecord &record) override;
    void onError(const foundation::LogRecord &record) override;
    void onException(const foundation::LogRecord &record) override;

private:
    static constexpr int kUnknown = 0;
    static constexpr int kAllowed = 1;
    static constexpr int kRefused = 2;

    bool isEnabled() const;
    void report(const foundation::LogRecord &record);

    CrashReporterPtr m_reporter;
    PlatformSupport m_supported;
    std::atomic<int> m_consent{kUnknown};
};

} // namespace tovrik
