#pragma once

#include <QString>

#include <stdexcept>

namespace tovrik {

// A call made in a state that does not allow it (for example converting an invalid draft).
// Callers are expected to check first; this is a programming error, not a user-facing failure.
class StateError : public std::logic_error {
public:
    explicit StateError(const QString &message) : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace tovrik
