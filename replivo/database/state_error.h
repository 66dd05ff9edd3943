#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// An operation called in a state that does not allow it ("Cannot update schema while connected").
class StateError : public std::logic_error {
public:
    explicit StateError(const QString &message) : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace replivo
