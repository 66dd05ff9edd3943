#include "tovrik/infrastructure/logging/crashlytics_log_observer.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

using namespace foundation;
using namespace tovrik;
using testsupport::processEventsUntil;

namespace {

LoggerSettings quiet()
{
    LoggerSettings settings;
    settings.useConsoleLogs = false;
    return settings;
}

// A use-case logger over a quiet logger whose history the test reads.
class UseCaseLoggerTest : public ::testing::Test {
protected:
    UseCaseLoggerTest()
        : logger(std::make_shared<Logger>(quiet())),
          service(std::make_shared<LoggingServiceImpl>(logger)),
          useCaseLogger(service)
    {
    }

    // "<key>: <message>" of every kept record.
    QStringList lines() const
    {
        QStringList out;
        for (const auto &r : logger->history())
            out << r.key + ": " + r.message;
        return out;
    }

    // The failure of a finished future.
    template <typename T>
    static std::exception_ptr failureOf(QFuture<T> future)
    {
        try {
            future.waitForFinished();
            if constexpr (!std::is_void_v<T>)
                future.result();
        } catch (...) {
            return unwrapException(std::current_exception());
        }
        return {};
    }

    LoggerPtr logger;
    LoggingServicePtr service;
    UseCaseLogger useCaseLogger;
};

TEST_F(UseCaseLoggerTest, SuccessfulRunLogsExactlyTwoInfoLinesAndAnswersTheValue)
{
    const auto inline_ = useCaseLogger.run(QStringLiteral("SaveItem"), Task<int>::of(7));
    const auto pooled = useCaseLogger.run(QStringLiteral("CountItems"), Task<int>::background([] { return 42; }));
    EXPECT_TRUE(logger->history().isEmpty()) << "a deferred run logs nothing until it runs";

    EXPECT_EQ(testsupport::await(inline_.run()), 7);
    EXPECT_EQ(testsupport::await(pooled.run()), 42);
    EXPECT_EQ(lines(), (QStringList{"info: SaveItem started", "info: SaveItem succeeded", "info: CountItems started",
                                    "info: CountItems succeeded"}));
    for (const auto &r : logger->history())
        EXPECT_EQ(r.level, LogLevel::info);

    testsupport::await(useCaseLogger.run(QStringLiteral("Touch"), [] { return QtConcurrent::run([] {}); }));
    EXPECT_EQ(lines().mid(4), (QStringList{"info: Touch started", "info: Touch succeeded"}));
}

TEST_F(UseCaseLoggerTest, FailingRunLogsTheFailureOnceAndTheCallerGetsTheSameFailure)
{
    struct Case {
        const char *name;
        std::exception_ptr failure;
        QString failureLine;
        LogRecordKind kind;
    };
    const QList<Case> cases{
        {"exception kind", std::make_exception_ptr(std::runtime_error("timeout")), "exception: Sync failed",
         LogRecordKind::exception},
        {"program error", std::make_exception_ptr(std::invalid_argument("bad id")), "error: Sync failed",
         LogRecordKind::error},
        {"thrown text", std::make_exception_ptr(QStringLiteral("plain")), "error: plain", LogRecordKind::line},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logger->clearHistory();
        const auto failure = c.failure;
        const auto task = useCaseLogger.run(QStringLiteral("Sync"),
                                            Task<int>::background([failure]() -> int { std::rethrow_exception(failure); }));
        const auto caught = failureOf(task.run());
        EXPECT_EQ(caught, failure) << "the very same exception object reaches the caller";
        EXPECT_EQ(lines(), (QStringList{"info: Sync started", c.failureLine}));
        EXPECT_EQ(logger->history().last().kind, c.kind);
    }

    logger->clearHistory();
    const auto failure = std::make_exception_ptr(std::runtime_error("refused at once"));
    const auto future = useCaseLogger.run(QStringLiteral("Open"), [failure]() -> QFuture<int> { std::rethrow_exception(failure); });
    EXPECT_EQ(failureOf(future), failure) << "an action that throws before answering a future";
    EXPECT_EQ(lines(), (QStringList{"info: Open started", "exception: Open failed"}));
}

TEST_F(UseCaseLoggerTest, LoggedStreamDescribesValuesSwallowsErrorsAndCarriesOn)
{
    const auto source = Stream<int>([](const StreamSink<int> &sink) {
        sink.add(1);
        sink.addError(std::make_exception_ptr(std::runtime_error("query failed")), "at watch()");
        sink.add(2);
        sink.close();
        return std::function<void()>();
    });
    const auto logged =
        useCaseLogger.logStream(QStringLiteral("WatchItems"), source, [](const int &v) { return QStringLiteral("items: %1").arg(v); });
    EXPECT_EQ(lines(), QStringList{"debug: WatchItems subscribed"}) << "logged at the call, before anyone listens";

    QObject context;
    QList<int> values;
    int errors = 0;
    bool done = false;
    logged.listen(&context, [&](const int &v) { values << v; }, [&](const StreamError &) { ++errors; },
                  [&] { done = true; });
    ASSERT_TRUE(processEventsUntil([&] { return done; }));
    EXPECT_EQ(values, (QList<int>{1, 2}));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(lines(), (QStringList{"debug: WatchItems subscribed", "debug: items: 1", "exception: WatchItems stream error",
                                    "debug: items: 2"}));
    EXPECT_EQ(logger->history()[2].stackTrace, "at watch()");
}

// A stream that fails before its first value (a damaged file under the query): the listener hears
// the failure and can end its loading; later values still pass.
TEST_F(UseCaseLoggerTest, LoggedStreamPassesOnAnErrorBeforeTheFirstValue)
{
    const auto source = Stream<int>([](const StreamSink<int> &sink) {
        sink.addError(std::make_exception_ptr(std::runtime_error("database disk image is malformed")));
        sink.add(3);
        sink.close();
        return std::function<void()>();
    });
    const auto logged = useCaseLogger.logStream(QStringLiteral("WatchStats"), source, [](const int &v) { return QString::number(v); });
    QObject context;
    QList<int> values;
    int errors = 0;
    bool done = false;
    logged.listen(&context, [&](const int &v) { values << v; }, [&](const StreamError &) { ++errors; }, [&] { done = true; });
    ASSERT_TRUE(processEventsUntil([&] { return done; }));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(values, QList<int>{3});
    EXPECT_TRUE(lines().contains("exception: WatchStats stream error"));
}

TEST_F(UseCaseLoggerTest, ServicePassesEachOperationToTheLogger)
{
    useCaseLogger.info("use case info");
    service->debug("d");
    service->warning("w", LogError("cause"), "at w()");
    service->error("e only", std::nullopt, "dropped trace");
    service->handle(std::make_exception_ptr(std::runtime_error("io")), "at h()", "h failed");
    const auto history = logger->history();
    EXPECT_EQ(lines(), (QStringList{"info: use case info", "debug: d", "warning: w", "error: e only", "exception: h failed"}));
    ASSERT_EQ(history.size(), 5);
    EXPECT_EQ(history[2].error->text(), "cause");
    EXPECT_EQ(history[2].stackTrace, "at w()");
    EXPECT_FALSE(history[3].error.has_value());
    EXPECT_TRUE(history[3].stackTrace.isEmpty());
    EXPECT_EQ(history[4].stackTrace, "at h()");
}

TEST(LoggingProvidersTest, CreateLoggerKeepsEveryLevelUpTo500RecordsWithTheCrashReportObserver)
{
    const auto logger = createLogger();
    const auto &s = logger->settings();
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.level, LogLevel::verbose);
    EXPECT_TRUE(s.useHistory);
    EXPECT_EQ(s.maxHistoryItems, 500);
    EXPECT_TRUE(s.useConsoleLogs);
    EXPECT_FALSE(s.keyFilter);
    EXPECT_NE(CrashlyticsLogObserver::of(logger), nullptr);
    logger->log(LogLevel::verbose, "kept");
    EXPECT_EQ(logger->history().size(), 1);
}

} // namespace
