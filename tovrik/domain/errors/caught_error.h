#pragma once

#include <QString>

#include <exception>

namespace tovrik {

// A failure caught at a boundary (an exception escaping a database operation, a failed check),
// kept together with its text form for logs.
class CaughtError {
public:
    explicit CaughtError(std::exception_ptr exception);
    explicit CaughtError(QString text) : m_text(std::move(text)) {}

    // The caught exception; null when the failure was not an exception.
    std::exception_ptr exception() const { return m_exception; }
    QString toString() const { return m_text; }

private:
    std::exception_ptr m_exception;
    QString m_text;
};

} // namespace tovrik
