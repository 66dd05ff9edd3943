/*
 * Hands failures to the most recently installed handler, or to standard error if there is none.
 * Handlers sit in one process-wide list in order of installation, guarded by one mutex; install
 * gives out the token that remove needs. Failures from event delivery are given a context text
 * naming the event and its receiver, then take the same path.
 */
#include "engine/uncaught_errors.h"

#include <QEvent>
#include <QMetaObject>
#include <QMutex>
#include <QObject>

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Installed {
    int token;
    UncaughtErrors::Handler handler;
};

QMutex &handlersMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<Installed> &handlers()
{
    static std::vector<Installed> list;
    return list;
}

} // namespace

QString describeError(const std::exception_ptr &error)
{
    // Rethrowing a null pointer is undefined, so that case is answered first.
    if (!error)
        return QStringLiteral("no failure");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (const QString &text) {
        return text;
    } catch (const char *text) {
        return QString::fromUtf8(text);
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

int UncaughtErrors::install(Handler handler)
{
    static int nextToken = 0;
    QMutexLocker lock(&handlersMutex());
    handlers().push_back({++nextToken, std::move(handler)});
    return nextToken;
}

// Works in any order: removing the latest handler brings back the one before it, and an unknown
// token changes nothing.
void UncaughtErrors::remove(int token)
{
    QMutexLocker lock(&handlersMutex());
    std::erase_if(handlers(), [token](const Installed &i) { return i.token == token; });
}

void UncaughtErrors::report(std::exception_ptr error, const QString &context)
{
    // Copied under the lock but called after its release, so a handler may itself install, remove
    // or report without a deadlock.
    Handler handler;
    {
        QMutexLocker lock(&handlersMutex());
        if (!handlers().empty())
            handler = handlers().back().handler;
    }
    if (!handler) {
        writeToStandardError(error, context);
        return;
    }
    try {
        handler(error, context);
    } catch (...) {
        // The hook itself failed: both failures still reach standard error.
        writeToStandardError(error, context);
        writeToStandardError(std::current_exception(), QStringLiteral("the error hook"));
    }
}

void UncaughtErrors::writeToStandardError(const std::exception_ptr &error, const QString &context)
{
    // Both texts go in with one arg call, so a "%2" inside the context is not taken for a
    // placeholder.
    QString line = QStringLiteral("Uncaught failure in %1: %2").arg(context, describeError(error));
    line.replace(u'\n', u' ');
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void reportEventFailure(std::exception_ptr error, const QObject *receiver, const QEvent *event)
{
    const QString target = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("nothing");
    const int type = event ? static_cast<int>(event->type()) : 0;
    // A paint event to a plain widget gives "event 12 delivered to QWidget".
    UncaughtErrors::report(std::move(error), QStringLiteral("event %1 delivered to %2").arg(type).arg(target));
}

} // namespace engine
