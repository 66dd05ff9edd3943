#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// Text, a number or JSON that is not well formed (malformed UTF-8 in the sync stream, say).
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace replivo
