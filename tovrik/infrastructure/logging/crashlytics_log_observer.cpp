/*
 * Turns log records into breadcrumbs and non-fatal crash reports. Each record first passes
 * isEnabled(), which is asked anew every time, so a change of consent applies from the next
 * record. Both error callbacks share report(), and exceptions thrown by the reporter's calls are
 * swallowed so that logging carries on.
 */
#include "tovrik/infrastructure/logging/crashlytics_log_observer.h"

#include "tovrik/core/firebase_platform_support.h"
#include "tovrik/infrastructure/logging/secret_masking.h"

namespace tovrik {

CrashlyticsLogObserver::CrashlyticsLogObserver(CrashReporterPtr reporter, PlatformSupport supported)
    : m_reporter(std::move(reporter)),
      m_supported(supported ? std::move(supported) : PlatformSupport(&firebase_platform_support::supportsFirebaseCrashlytics))
{
}

// Answers null when the logger's observer is of another type or absent; `logger` itself must not
// be null.
std::shared_ptr<CrashlyticsLogObserver> CrashlyticsLogObserver::of(const foundation::LoggerPtr &logger)
{
    return std::dynamic_pointer_cast<CrashlyticsLogObserver>(logger->observer());
}

bool CrashlyticsLogObserver::isEnabled() const
{
    // Comparing with kAllowed makes the unknown state at start-up count as a refusal, and the null
    // test protects the reporter calls below.
    if (m_consent.load() != kAllowed || !m_reporter)
        return false;
    try {
        return m_supported() && m_reporter->isAppInitialized() && m_reporter->isCollectionEnabled();
    } catch (...) {
        return false;
    }
}

void CrashlyticsLogObserver::onLog(const foundation::LogRecord &record)
{
    if (!isEnabled())
        return;
    try {
        m_reporter->log(maskSecrets(u'[' + record.title + QStringLiteral("] ") + record.messageText()));
    } catch (...) {
    }
}

void CrashlyticsLogObserver::onError(const foundation::LogRecord &record)
{
    report(record);
}

void CrashlyticsLogObserver::onException(const foundation::LogRecord &record)
{
    report(record);
}

void CrashlyticsLogObserver::report(const foundation::LogRecord &record)
{
    if (!isEnabled())
        return;
    CrashReport crash;
    crash.errorText = maskSecrets(record.error ? record.error->text() : QStringLiteral("null"));
    crash.stackTrace = maskSecrets(record.stackTrace);
    crash.reason = maskSecrets(record.messageText());
    crash.fatal = false;
    try {
        m_reporter->recordError(crash);
    } catch (...) {
    }
}

} // namespace tovrik
