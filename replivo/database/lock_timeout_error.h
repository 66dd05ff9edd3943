#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// A lock that was not taken within its time-out.
class LockTimeoutError : public std::runtime_error {
public:
    explicit LockTimeoutError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace replivo
