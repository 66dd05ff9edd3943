#include "tovrik/infrastructure/logging/crashlytics_log_observer.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/secret_masking.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace foundation;
using namespace tovrik;

namespace {

class FakeCrashReporter final : public CrashReporter {
public:
    bool isAppInitialized() const override
    {
        if (initFails)
            throw std::runtime_error("no default app");
        return initialized;
    }
    bool isCollectionEnabled() const override { return collection; }
    void setCollectionEnabled(bool enabled) override { collection = enabled; }
    void log(const QString &line) override { lines.append(line); }
    void recordError(const CrashReport &report) override { reports.append(report); }

    bool initialized = true;
    bool initFails = false;
    bool collection = true;
    QStringList lines;
    QList<CrashReport> reports;
};

class CrashlyticsLogObserverTest : public ::testing::Test {
protected:
    CrashlyticsLogObserverTest()
    {
        LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<Logger>(quiet);
        observer = std::make_shared<CrashlyticsLogObserver>(reporter, [this] { return supported; });
        logger->setObserver(observer);
    }

    void logOneOfEachKind()
    {
        logger->warning("careful");
        logger->handle(std::make_exception_ptr(std::runtime_error("timeout")), "at fetch()", "Load failed");
        logger->handle(std::make_exception_ptr(std::invalid_argument("bad")), {}, "Check failed");
    }
    qsizetype forwarded() const { return reporter->lines.size() + reporter->reports.size(); }

    std::shared_ptr<FakeCrashReporter> reporter = std::make_shared<FakeCrashReporter>();
    bool supported = true;
    LoggerPtr logger;
    std::shared_ptr<CrashlyticsLogObserver> observer;
};

TEST_F(CrashlyticsLogObserverTest, NothingIsSentUntilTheStoredConsentIsKnownAndAllowsIt)
{
    logOneOfEachKind();
    EXPECT_EQ(forwarded(), 0) << "consent not known yet";
    observer->setConsent(false);
    logOneOfEachKind();
    EXPECT_EQ(forwarded(), 0) << "consent refused";
    observer->setConsent(true);
    logOneOfEachKind();
    EXPECT_EQ(forwarded(), 3);
}

TEST_F(CrashlyticsLogObserverTest, EachConditionOfForwardingStopsItAlone)
{
    observer->setConsent(true);
    const QList<std::function<void()>> breakOne{
        [this] { supported = false; },
        [this] { reporter->initialized = false; },
        [this] { reporter->initFails = true; },
        [this] { reporter->collection = false; },
    };
    for (qsizetype i = 0; i < breakOne.size(); ++i) {
        supported = true;
        *reporter = FakeCrashReporter();
        breakOne[i]();
        logOneOfEachKind();
        EXPECT_EQ(forwarded(), 0) << "condition " << i;
    }
    CrashlyticsLogObserver noReporter(nullptr, [] { return true; });
    noReporter.setConsent(true);
    noReporter.onLog(LogRecord::custom("info", LogLevel::info, "x"));
}

TEST_F(CrashlyticsLogObserverTest, LinesBecomeBreadcrumbsAndFailuresNonFatalReports)
{
    observer->setConsent(true);
    logOneOfEachKind();
    // A thrown plain text becomes an error-level line: a breadcrumb only, never a report.
    logger->handle(LogError(QStringLiteral("plain text thrown")), {}, "ignored message");
    logger->logCustom(LogRecord::custom("request", LogLevel::info, QString()));

    EXPECT_EQ(reporter->lines,
              (QStringList{"[warning] careful", "[error] plain text thrown", "[request] null"}));
    ASSERT_EQ(reporter->reports.size(), 2);
    EXPECT_EQ(reporter->reports[0], (CrashReport{"timeout", "at fetch()", "Load failed", false}));
    EXPECT_EQ(reporter->reports[1], (CrashReport{"bad", "", "Check failed", false}));
}

TEST_F(CrashlyticsLogObserverTest, SecretsAreMaskedInWhatIsSent)
{
    observer->setConsent(true);
    logger->info("GET /api/me Authorization: Token abcdefghijklmnopqrstuvwxyz");
    logger->handle(std::make_exception_ptr(std::runtime_error(R"({"token":"s3cr3t","name":"Eva"})")), "trace",
                   "Sign in failed for password=hunter2&user=eva");
    ASSERT_EQ(reporter->lines.size(), 1);
    EXPECT_EQ(reporter->lines[0], "[info] GET /api/me Authorization: ***");
    ASSERT_EQ(reporter->reports.size(), 1);
    EXPECT_EQ(reporter->reports[0].errorText, R"({"token":***,"name":"Eva"})");
    EXPECT_EQ(reporter->reports[0].reason, "Sign in failed for password=***&user=eva");
}

TEST(SecretMaskingTest, MasksTheValuesOfSecretsAndLeavesOtherTextAlone)
{
    const QList<std::pair<QString, QString>> cases{
        {"Cookie: session=abc; theme=dark", "Cookie: ***"},
        {"set-cookie=a1b2", "set-cookie=***"},
        {"Bearer eyJhbGciOiJIUzI1NiJ9.payload.sig", "Bearer ***"},
        {"url?token=abc123&page=2", "url?token=***&page=2"},
        {"accessToken: 'x y z', next", "accessToken: ***, next"},
        {"lastSentFcmToken: fcm-123)", "lastSentFcmToken: ***)"},
        {"API_KEY=k", "API_KEY=***"},
        {"otp: 123456", "otp: ***"},
        {"Token expired, signing in again", "Token expired, signing in again"},
        {"hasSession=true, userId=u1", "hasSession=true, userId=u1"},
        {"tokenCount: 3", "tokenCount: 3"},
        {"Authorization failed", "Authorization failed"},
    };
    for (const auto &[text, masked] : cases)
        EXPECT_EQ(maskSecrets(text), masked) << text.toStdString();
}

TEST(CrashReportingPlatformTest, TheDesktopLoggerForwardsNothing)
{
    auto reporter = std::make_shared<FakeCrashReporter>();
    const auto logger = createLogger(reporter);
    CrashlyticsLogObserver::of(logger)->setConsent(true);
    logger->info("stays here");
    EXPECT_TRUE(reporter->lines.isEmpty()) << "crash reporting is unsupported on Windows and Linux";
}

} // namespace
