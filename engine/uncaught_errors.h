#pragma once

#include <QString>

#include <exception>
#include <functional>

class QEvent;
class QObject;

namespace engine {

// The text of a failure: the exception's what() where it has one.
QString describeError(const std::exception_ptr &error);

// The process-wide destination of failures that escape event delivery. Each running engine
// installs a handler that passes them to its application's error hook; the latest installed
// handler receives them, and with none installed they go to standard error.
class UncaughtErrors {
public:
    using Handler = std::function<void(std::exception_ptr error, const QString &context)>;

    static int install(Handler handler);
    static void remove(int token);
    static void report(std::exception_ptr error, const QString &context);
    // One line "Uncaught failure in <context>: <description>" on standard error.
    static void writeToStandardError(const std::exception_ptr &error, const QString &context);
};

// Reports a failure that escaped the delivery of `event` to `receiver`.
void reportEventFailure(std::exception_ptr error, const QObject *receiver, const QEvent *event);

// Runs one event delivery; an exception escaping it is reported and the event counts as not
// handled, so the event loop goes on.
template <typename Deliver>
bool deliverGuarded(const QObject *receiver, const QEvent *event, Deliver &&deliver)
{
    try {
        return deliver();
    } catch (...) {
        reportEventFailure(std::current_exception(), receiver, event);
        return false;
    }
}

} // namespace engine
