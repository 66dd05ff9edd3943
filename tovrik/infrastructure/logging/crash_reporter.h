#pragma once

#include <QString>

#include <memory>

namespace tovrik {

// One error report for the crash reporter.
struct CrashReport {
    QString errorText;
    QString stackTrace;
    QString reason;
    bool fatal = false;

    friend bool operator==(const CrashReport &, const CrashReport &) = default;
};

// The platform's crash-reporting service. Its calls hand work to the service and return at once.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    // Whether the service's platform app is initialised; asking may fail.
    virtual bool isAppInitialized() const = 0;
    // The service's own collection flag.
    virtual bool isCollectionEnabled() const = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    // A line of the breadcrumb log sent with the next report.
    virtual void log(const QString &line) = 0;
    virtual void recordError(const CrashReport &report) = 0;
};

using CrashReporterPtr = std::shared_ptr<CrashReporter>;

} // namespace tovrik
