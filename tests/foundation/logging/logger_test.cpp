/*
 * Exercises Logger through its public calls and checks what comes out at each end: the history,
 * the observer hooks, the live stream, a second logger it forwards to, and Qt's message handler.
 * Most tests build a logger with console output off and a fake clock, so a record's time can be
 * compared exactly. Cases that differ only in input and expected record sit in tables, with a
 * fresh logger for each row where a logger is needed. The history and the observer can be checked
 * right after a call, while stream listeners hear nothing until the event loop runs.
 */
#include "foundation/fake_clock.h"
#include "foundation/logging/logger.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <stdexcept>

using namespace foundation;
using testsupport::processEventsUntil;

namespace {

// The time of day is written out as 14:03:07 in the expected texts of the display and console
// tests, so changing it here means changing those strings too.
const DateTime fixedTime = DateTime::fromLocalParts(2024, 5, 6, 14, 3, 7);

// The cap is passed explicitly, so the history test checks the 500 given here rather than the
// default in LoggerSettings. Tests that log more than 500 records must ask for more room.
LoggerPtr quietLogger(int maxHistoryItems = 500)
{
    LoggerSettings settings;
    settings.useConsoleLogs = false;
    settings.maxHistoryItems = maxHistoryItems;
    return std::make_shared<Logger>(settings, std::make_shared<FakeClock>(fixedTime));
}

// Records which hook heard which record.
class RecordingObserver : public LogObserver {
public:
    // Holds the record by value, so it can still be examined after the hook has returned.
    struct Call {
        QString hook;
        LogRecord record;
    };
    void onLog(const LogRecord &record) override { add(QStringLiteral("onLog"), record); }
    void onError(const LogRecord &record) override { add(QStringLiteral("onError"), record); }
    void onException(const LogRecord &record) override { add(QStringLiteral("onException"), record); }

    // Returns the list by value under the lock, so a test can walk the result without holding the
    // mutex while other threads may still log.
    QList<Call> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    // Shared by the three hooks. The list order is the order in which hooks took the lock, which
    // the two-thread test compares with the history.
    void add(const QString &hook, const LogRecord &record)
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append({hook, record});
    }
    // Mutable so that the const calls() can lock it too.
    mutable QMutex m_mutex;
    QList<Call> m_calls;
};

// Really throws and catches the value, giving the exception_ptr a catch block would see. E is
// deduced by value, so the exception keeps its concrete type, and a literal such as "c text" is
// thrown as const char *, not as an array.
template <typename E>
std::exception_ptr thrown(E value)
{
    try {
        throw value;
    } catch (...) {
        return std::current_exception();
    }
}

// Reduces records to their messages, keeping the order, so that whole sequences can be compared in
// one expectation.
QStringList messages(const QList<LogRecord> &records)
{
    QStringList out;
    for (const auto &r : records)
        out << r.message;
    return out;
}

} // namespace

TEST(LoggerTest, HistoryKeepsTheLast500Records)
{
    auto logger = quietLogger();
    for (int i = 1; i <= 501; ++i)
        logger->info(QStringLiteral("line %1").arg(i));
    const auto history = logger->history();
    ASSERT_EQ(history.size(), 500);
    EXPECT_EQ(history.first().message, "line 2");
    EXPECT_EQ(history.last().message, "line 501");

    logger->clearHistory();
    EXPECT_TRUE(logger->history().isEmpty());
}

TEST(LoggerTest, LinesCarryTheirLevelKeyTimeAndOnlyAnErrorWithItsStackTrace)
{
    // One log call and the record it must leave. An empty errorText means the record must carry no
    // error at all, which is different from an error with empty text.
    struct Case {
        const char *name;
        std::function<void(Logger &)> call;
        LogLevel level;
        QString key;
        std::optional<QString> errorText;
        QString stackTrace;
    };
    // The row with a stack trace but no error passes "at a()" and expects an empty trace: these
    // calls keep a trace only together with an error.
    const QList<Case> cases{
        {"debug", [](Logger &l) { l.debug("m"); }, LogLevel::debug, "debug", std::nullopt, {}},
        {"info", [](Logger &l) { l.info("m"); }, LogLevel::info, "info", std::nullopt, {}},
        {"warning alone", [](Logger &l) { l.warning("m"); }, LogLevel::warning, "warning", std::nullopt, {}},
        {"warning with error", [](Logger &l) { l.warning("m", thrown(std::runtime_error("boom")), "at a()"); },
         LogLevel::warning, "warning", QString("boom"), "at a()"},
        {"error alone", [](Logger &l) { l.error("m"); }, LogLevel::error, "error", std::nullopt, {}},
        {"error with stack trace but no error", [](Logger &l) { l.error("m", std::nullopt, "at a()"); },
         LogLevel::error, "error", std::nullopt, {}},
        {"error with error, no stack trace", [](Logger &l) { l.error("m", LogError("bad")); }, LogLevel::error,
         "error", QString("bad"), {}},
        {"verbose through log()", [](Logger &l) { l.log(LogLevel::verbose, "m"); }, LogLevel::verbose, "verbose",
         std::nullopt, {}},
        {"critical through log()", [](Logger &l) { l.log(LogLevel::critical, "m"); }, LogLevel::critical,
         "critical", std::nullopt, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto logger = quietLogger();
        c.call(*logger);
        // Fatal on purpose, since first() on an empty list is not allowed. The size of 1 also
        // shows that one call leaves exactly one record.
        ASSERT_EQ(logger->history().size(), 1);
        const LogRecord r = logger->history().first();
        EXPECT_EQ(r.kind, LogRecordKind::line);
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(r.title, c.key);
        EXPECT_EQ(r.message, "m");
        EXPECT_EQ(r.time, fixedTime);
        EXPECT_EQ(r.error.has_value(), c.errorText.has_value());
        // Only guards the dereferences. If just one side has a value, the has_value() comparison
        // above has already reported it.
        if (r.error && c.errorText) {
            EXPECT_EQ(r.error->text(), *c.errorText);
        }
        EXPECT_EQ(r.stackTrace, c.stackTrace);
    }
}

TEST(LoggerTest, HandleTurnsEachKindOfThrownValueIntoItsRecord)
{
    // A thrown value or a text, and the record handle() must make of it. When keepsError is false
    // the text has become the message itself, so the record holds no separate error.
    struct Case {
        const char *name;
        LogError error;
        LogRecordKind kind;
        QString key;
        QString message;
        bool keepsError;
    };
    // Kind and key vary independently here: std::invalid_argument and std::bad_cast give an error
    // record, std::runtime_error an exception record, and text a plain line that still has the key
    // "error". For text, the "Op failed" passed to handle() gives way to the text.
    const QList<Case> cases{
        {"bad argument", thrown(std::invalid_argument("bad arg")), LogRecordKind::error, "error", "Op failed", true},
        {"failed conversion", thrown(std::bad_cast()), LogRecordKind::error, "error", "Op failed", true},
        {"failed request", thrown(std::runtime_error("timeout")), LogRecordKind::exception, "exception", "Op failed",
         true},
        {"plain text", thrown(QStringLiteral("just text")), LogRecordKind::line, "error", "just text", false},
        {"C text", thrown("c text"), LogRecordKind::line, "error", "c text", false},
        {"text value", LogError("given text"), LogRecordKind::line, "error", "given text", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto logger = quietLogger();
        logger->handle(c.error, "at main()", "Op failed");
        ASSERT_EQ(logger->history().size(), 1);
        const LogRecord r = logger->history().first();
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.level, LogLevel::error);
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(r.title, c.key);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.error.has_value(), c.keepsError);
        // The trace is expected in every row, also for the text rows that keep no error. This
        // differs from error(), which drops a trace that comes without an error.
        EXPECT_EQ(r.stackTrace, "at main()");
    }
}

TEST(LogErrorTest, ClassifiesThrownValuesAndUnwrapsPoolFailures)
{
    struct Case {
        const char *name;
        std::exception_ptr error;
        LogErrorKind kind;
        QString text;
    };
    // An exception that is not a QException leaves the pool wrapped in a QUnhandledException.
    // LogError has to look inside it to find the text "from the pool".
    auto poolFailure = QtConcurrent::run([]() -> int { throw std::runtime_error("from the pool"); });
    std::exception_ptr wrapped;
    try {
        // Waits for the task and rethrows its failure here. If nothing were thrown, wrapped would
        // stay null and its row would fail, because a null pointer gives the text "null".
        poolFailure.result();
    } catch (...) {
        wrapped = std::current_exception();
    }
    // Reading an empty optional throws std::bad_optional_access. That type derives from
    // std::exception directly, not from std::logic_error, so it counts as a program error only if
    // it is recognised by itself.
    std::optional<int> none;
    std::exception_ptr badAccess;
    try {
        (void)none.value();
    } catch (...) {
        badAccess = std::current_exception();
    }
    // The text of std::bad_optional_access differs between standard libraries, so that row asks a
    // fresh object for it instead of spelling it out. The last two rows cover values without a
    // text of their own: an int, and no exception at all.
    const QList<Case> cases{
        {"logic error", thrown(std::logic_error("l")), LogErrorKind::programError, "l"},
        {"out of range", thrown(std::out_of_range("r")), LogErrorKind::programError, "r"},
        {"bad optional access", badAccess, LogErrorKind::programError, QString::fromUtf8(std::bad_optional_access().what())},
        {"runtime error", thrown(std::runtime_error("x")), LogErrorKind::exception, "x"},
        {"wrapped by the thread pool", wrapped, LogErrorKind::exception, "from the pool"},
        {"std::string", thrown(std::string("s")), LogErrorKind::other, "s"},
        {"an int", thrown(42), LogErrorKind::other, "unknown thrown value"},
        {"nothing", std::exception_ptr(), LogErrorKind::other, "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LogError error(c.error);
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.text(), c.text);
    }
}

TEST(LoggerTest, ObserverHearsEveryRecordOnceThroughTheHookOfItsKindBeforeTheHistory)
{
    auto logger = quietLogger();
    auto observer = std::make_shared<RecordingObserver>();
    // The history size at each hook call, in call order. A size that already counted the current
    // record would show that it was stored too early.
    QList<int> historySizeSeen;
    // A second observer layer: checks that the record is not yet kept when the observer hears it.
    class Ordering : public LogObserver {
    public:
        Ordering(Logger *logger, std::shared_ptr<RecordingObserver> inner, QList<int> *sizes)
            : m_logger(logger), m_inner(std::move(inner)), m_sizes(sizes)
        {
        }
        void onLog(const LogRecord &r) override {
            see();
            m_inner->onLog(r);
        }
        void onError(const LogRecord &r) override {
            see();
            m_inner->onError(r);
        }
        void onException(const LogRecord &r) override {
            see();
            m_inner->onException(r);
        }

    private:
        // Reads the history from inside a hook, so this test also needs Logger to allow that call
        // without deadlocking.
        void see() { *m_sizes << m_logger->history().size(); }
        // A plain pointer, because the logger keeps this observer alive: a shared_ptr back to it
        // would make a cycle and neither would be freed.
        Logger *m_logger;
        std::shared_ptr<RecordingObserver> m_inner;
        QList<int> *m_sizes;
    };
    logger->setObserver(std::make_shared<Ordering>(logger.get(), observer, &historySizeSeen));

    logger->info("a line");
    // Carries an error but is still a line, so it must arrive through onLog. Only handle()
    // produces the kinds that go to onError and onException.
    logger->error("an error line", thrown(std::invalid_argument("x")));
    logger->handle(thrown(std::invalid_argument("bad")), {}, "program error");
    logger->handle(thrown(std::runtime_error("io")), {}, "exception");
    // A thrown text replaces the message given, so "text" is expected below and "ignored" must not
    // appear.
    logger->handle(thrown(QStringLiteral("text")), {}, "ignored");
    logger->logCustom(LogRecord::custom("http-request", LogLevel::info, "GET /items"));

    const auto calls = observer->calls();
    QStringList hooks;
    for (const auto &c : calls)
        hooks << c.hook + ":" + c.record.message;
    EXPECT_EQ(hooks, (QStringList{"onLog:a line", "onLog:an error line", "onError:program error",
                                  "onException:exception", "onLog:text", "onLog:GET /items"}));
    // Six records: the first hook call sees an empty history, the sixth sees the five before it.
    EXPECT_EQ(historySizeSeen, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(calls.last().record.title, "http-request");
}

TEST(LoggerTest, AThrowingObserverNeitherFailsTheCallerNorLosesTheRecord)
{
    class Throwing : public LogObserver {
    public:
        // The only hook that throws, which is enough because info() makes a line and lines go to
        // onLog.
        void onLog(const LogRecord &) override { throw std::runtime_error("observer broke"); }
        void onError(const LogRecord &) override {}
        void onException(const LogRecord &) override {}
    };
    auto logger = quietLogger();
    logger->setObserver(std::make_shared<Throwing>());
    EXPECT_NO_THROW(logger->info("still logged"));
    EXPECT_EQ(messages(logger->history()), QStringList{"still logged"});
}

TEST(LoggerTest, CustomRecordsKeepTheirKeyTimeAndLevel)
{
    auto logger = quietLogger();
    LogRecord record = LogRecord::custom("provider-event", LogLevel::verbose, "itemsProvider updated");
    // The record has no time yet, so the logger's clock must supply fixedTime.
    logger->logCustom(record);
    // Changing the local record after logging it must leave the first history entry alone, which
    // is why history[0] is still expected at fixedTime.
    record.time = DateTime::fromLocalParts(2020, 1, 1, 1, 2, 3);
    logger->logCustom(record);
    const auto history = logger->history();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].key, "provider-event");
    EXPECT_EQ(history[0].title, "provider-event");
    EXPECT_EQ(history[0].level, LogLevel::verbose);
    EXPECT_EQ(history[0].time, fixedTime);
    EXPECT_EQ(history[1].time, DateTime::fromLocalParts(2020, 1, 1, 1, 2, 3)) << "a given time is kept";
}

TEST(LoggerTest, DisabledLoggerKeyFilterAndLevelFilterDropWhatTheyShould)
{
    LoggerSettings off;
    off.enabled = false;
    off.useConsoleLogs = false;
    Logger disabled(off);
    auto observer = std::make_shared<RecordingObserver>();
    // With enabled set to false the observer must stay silent as well, not just the history.
    disabled.setObserver(observer);
    disabled.error("nothing");
    EXPECT_TRUE(disabled.history().isEmpty());
    EXPECT_TRUE(observer->calls().isEmpty());

    LoggerSettings filtered;
    filtered.useConsoleLogs = false;
    // Returning true keeps the record, so this filter drops only the key "debug".
    filtered.keyFilter = [](const QString &key) { return key != "debug"; };
    Logger byKey(filtered);
    byKey.debug("dropped");
    byKey.info("kept");
    EXPECT_EQ(messages(byKey.history()), QStringList{"kept"});

    LoggerSettings levelled;
    levelled.useConsoleLogs = false;
    // The level is a minimum: debug ranks below info and stays out of the history, while warning
    // gets in.
    levelled.level = LogLevel::info;
    Logger byLevel(levelled);
    auto heard = std::make_shared<RecordingObserver>();
    byLevel.setObserver(heard);
    byLevel.debug("not kept");
    byLevel.warning("kept");
    EXPECT_EQ(messages(byLevel.history()), QStringList{"kept"});
    EXPECT_EQ(heard->calls().size(), 2) << "the level filter limits the history only";
}

TEST(LoggerTest, LiveStreamDeliversRecordsLoggedAfterListeningOnTheListenersThread)
{
    auto logger = quietLogger();
    logger->info("before");
    // Lives on the test's thread, so its deliveries wait for this thread's event loop.
    QObject context;
    QStringList got;
    auto subscription = logger->stream().listen(&context, [&](const LogRecord &r) { got << r.message; });
    logger->info("one");
    logger->handle(thrown(std::runtime_error("x")), {}, "two");
    // No events have run since the two calls, so anything here would mean the listener was called
    // directly. "before" never arrives, as the stream does not replay earlier records.
    EXPECT_TRUE(got.isEmpty()) << "delivery is queued";
    ASSERT_TRUE(processEventsUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (QStringList{"one", "two"}));
    subscription.cancel();
}

TEST(LoggerTest, TwoThreadsLoggingAtOnceLoseNothingAndKeepEachThreadsOrder)
{
    static constexpr int perThread = 1000;
    // Room for all 2000 records. With the default cap the oldest would be dropped and the order
    // check would fail.
    auto logger = quietLogger(2 * perThread);
    auto observer = std::make_shared<RecordingObserver>();
    logger->setObserver(observer);
    QObject context;
    QList<LogRecord> live;
    bool allLive = false;
    auto subscription = logger->stream().listen(&context, [&](const LogRecord &r) {
        live << r;
        allLive = live.size() == 2 * perThread;
    });

    // Odd numbers go through info() and even ones through handle(), so lines and exception records
    // mix. They reach different observer hooks, yet must still share one order.
    auto writer = [logger](const QString &name) {
        for (int i = 0; i < perThread; ++i) {
            if (i % 2)
                logger->info(QStringLiteral("%1 %2").arg(name, QString::number(i)));
            else
                logger->handle(LogError(LogErrorKind::exception, "e"), {}, QStringLiteral("%1 %2").arg(name, QString::number(i)));
        }
    };
    auto a = QtConcurrent::run(writer, QStringLiteral("a"));
    auto b = QtConcurrent::run(writer, QStringLiteral("b"));
    // Stream deliveries to this thread pile up while it waits, and are handled only once
    // processEventsUntil runs.
    a.waitForFinished();
    b.waitForFinished();
    ASSERT_TRUE(processEventsUntil([&] { return allLive; }));

    // Holds the number expected next for each writer: after "a 2" it must be "a 3", whatever came
    // from b in between. A final value of 1000 means that 999 was the last one seen.
    auto checkOrder = [](const QStringList &all) {
        QMap<QString, int> next{{"a", 0}, {"b", 0}};
        for (const auto &m : all) {
            const auto parts = m.split(' ');
            // Inside the lambda a failed ASSERT leaves only the lambda, so the test goes on with
            // the checks after it.
            ASSERT_EQ(parts.size(), 2);
            EXPECT_EQ(parts[1].toInt(), next[parts[0]]) << m.toStdString();
            // Continues from the number actually seen, so one gap is reported once and not again
            // for every later record.
            next[parts[0]] = parts[1].toInt() + 1;
        }
        EXPECT_EQ(next["a"], perThread);
        EXPECT_EQ(next["b"], perThread);
    };
    checkOrder(messages(logger->history()));
    checkOrder(messages(live));
    QStringList heard;
    for (const auto &c : observer->calls())
        heard << c.record.message;
    // Stricter than the check for each thread: the interleaving of a and b must be the same in all
    // three places, so records from two threads may not overtake each other between observer,
    // stream and history.
    EXPECT_EQ(heard, messages(logger->history())) << "observer, stream and history see one order";
    EXPECT_EQ(messages(live), messages(logger->history()));
    subscription.cancel();
}

TEST(LoggerTest, DetachedLoggerForwardsItsRecordsToTheMainLogger)
{
    auto main = quietLogger();
    auto mainObserver = std::make_shared<RecordingObserver>();
    main->setObserver(mainObserver);

    LoggerSettings detachedSettings;
    detachedSettings.useHistory = false;
    detachedSettings.useConsoleLogs = false;
    // Deliberately different from the main logger's fixedTime, so the check below can tell a kept
    // time from one stamped again on arrival.
    const DateTime workerTime = DateTime::fromLocalParts(2024, 5, 6, 9, 0, 0);
    auto detached = std::make_shared<Logger>(detachedSettings, std::make_shared<FakeClock>(workerTime));
    detached->forwardTo(main);

    auto worker = QtConcurrent::run([detached] {
        detached->debug("sync step");
        detached->handle(thrown(std::runtime_error("offline")), "at sync()", "sync failed");
    });
    worker.waitForFinished();

    EXPECT_TRUE(detached->history().isEmpty());
    const auto history = main->history();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].message, "sync step");
    EXPECT_EQ(history[0].time, workerTime) << "the record keeps the time it was made";
    EXPECT_EQ(history[1].kind, LogRecordKind::exception);
    EXPECT_EQ(history[1].stackTrace, "at sync()");
    ASSERT_EQ(mainObserver->calls().size(), 2);
    // The forwarded record keeps its kind, so the main logger picks the same hook as for a failure
    // of its own.
    EXPECT_EQ(mainObserver->calls()[1].hook, "onException");

    // Gives up the test's reference to the main logger. Logging through the detached one must then
    // still work without throwing.
    main.reset();
    EXPECT_NO_THROW(detached->info("main logger gone"));
}

TEST(LoggerTest, DisplayTextAndConsoleLevels)
{
    LogRecord line = LogRecord::custom("info", LogLevel::info, "hello");
    line.title = "info";
    line.time = fixedTime;
    EXPECT_EQ(line.displayText(), "[info] 14:03:07 | hello");
    // A null QString is shown as the word "null" rather than as an empty message.
    line.message = QString();
    EXPECT_EQ(line.displayText(), "[info] 14:03:07 | null");

    LogRecord failure = line;
    failure.message = "save failed";
    failure.error = LogError(LogErrorKind::exception, "disk full");
    failure.stackTrace = "at save()";
    // Error and trace each start a new line here, unlike the console form below, which puts a
    // short error after the message.
    EXPECT_EQ(failure.displayText(), "[info] 14:03:07 | save failed\ndisk full\nat save()");

    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture. A
    // static list is reachable without a capture.
    static QList<QPair<QtMsgType, QString>> printed;
    // The static list outlives the test, so a repeated run in the same process would otherwise
    // start with old entries.
    printed.clear();
    auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        printed.append({type, text});
    });
    // Keeps the default settings, because this is the one logger here that has to print.
    LoggerSettings settings;
    Logger logger(settings, std::make_shared<FakeClock>(fixedTime));
    logger.debug("d");
    logger.info("i");
    logger.warning("w");
    logger.handle(thrown(std::runtime_error("x")), {}, "h");
    // Restored before the assertions, so that a fatal one cannot leave the recording handler
    // installed for later tests.
    qInstallMessageHandler(previous);

    ASSERT_EQ(printed.size(), 4);
    EXPECT_EQ(printed[0].first, QtDebugMsg);
    EXPECT_EQ(printed[1].first, QtInfoMsg);
    EXPECT_EQ(printed[1].second, "[info] 14:03:07 | i");
    EXPECT_EQ(printed[2].first, QtWarningMsg);
    EXPECT_EQ(printed[3].first, QtCriticalMsg) << "exception records print at error level";
    EXPECT_EQ(printed[3].second, "[exception] 14:03:07 | h: x");
}

// No printed line stands alone: each has the record's level and time, and the error's text
// follows the message it belongs to.
TEST(LoggerTest, EveryConsoleLineCarriesItsLevelAndWhatItBelongsTo)
{
    // A warning's parts and the exact console lines they must become.
    struct Case {
        QString message;
        std::optional<QString> error;
        QString stackTrace;
        QStringList lines;
    };
    // A one-line error joins the message after a colon. In the row where message and error both
    // have two lines, the error gets its own lines instead. Continuation and trace lines repeat
    // the level and time and are indented by two spaces, so "Status: 500" becomes "[warning]
    // 14:03:07 |   Status: 500".
    const Case cases[] = {
        {"Sync error: Sync service error", QString("Connection closed"), {},
         {"[warning] 14:03:07 | Sync error: Sync service error: Connection closed"}},
        {"AuthApiRepository.getSession FAILED", QString("NotAuthenticatedError"), "at a()\nat b()",
         {"[warning] 14:03:07 | AuthApiRepository.getSession FAILED: NotAuthenticatedError", "[warning] 14:03:07 |   at a()",
          "[warning] 14:03:07 |   at b()"}},
        {"[CookieHttpClient] POST /data failed\nStatus: 500", QString("HTTP Error\nbody"), {},
         {"[warning] 14:03:07 | [CookieHttpClient] POST /data failed", "[warning] 14:03:07 |   Status: 500",
          "[warning] 14:03:07 |   HTTP Error", "[warning] 14:03:07 |   body"}},
        {"plain", std::nullopt, {}, {"[warning] 14:03:07 | plain"}},
    };
    for (const Case &c : cases) {
        LogRecord record = LogRecord::custom("warning", LogLevel::warning, c.message);
        if (c.error)
            record.error = LogError(LogErrorKind::exception, *c.error);
        record.stackTrace = c.stackTrace;
        // Title and time are set by hand because no logger handles this record: consoleLines() is
        // called on it directly.
        record.title = "warning";
        record.time = fixedTime;
        EXPECT_EQ(record.consoleLines(), c.lines) << c.message.toStdString();
    }
}
