#pragma once

#include <QString>

#include <exception>

namespace foundation {

// How a thrown value counts for the logger.
enum class LogErrorKind {
    // A fault of the program itself: a failed assertion, a bad argument, a failed type
    // conversion (std::logic_error and its family, std::bad_cast and the other bad-access errors).
    programError,
    // An expected failure: a failed request, a parsing failure and the like (every other
    // std::exception, std::runtime_error and its family above all).
    exception,
    // Anything else that was thrown, such as a plain text.
    other,
};

// The error object a log record carries: any thrown value, kept with its text and its kind.
// Made implicitly from a caught std::exception_ptr (a QUnhandledException is unwrapped first) or
// from a text (which counts as a thrown plain text).
class LogError {
public:
    LogError(std::exception_ptr error);
    LogError(QString text);
    LogError(const char *text);
    // A failure that is a value rather than a thrown object (a typed failure, say), with the kind
    // the caller gives it.
    LogError(LogErrorKind kind, QString text);

    LogErrorKind kind() const { return m_kind; }
    // The error's text form: an exception's what(), or the thrown text.
    const QString &text() const { return m_text; }
    // The thrown object, when there was one.
    const std::exception_ptr &exception() const { return m_exception; }

private:
    std::exception_ptr m_exception;
    QString m_text;
    LogErrorKind m_kind;
};

} // namespace foundation
