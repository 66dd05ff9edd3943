#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// A violated precondition of the sync client, such as an invalid schema.
class AssertionError : public std::logic_error {
public:
    explicit AssertionError(const QString &message) : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace replivo
