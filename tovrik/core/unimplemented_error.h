#pragma once

#include <QString>

#include <stdexcept>

namespace tovrik {

// A step that has no implementation of its own: a provider that works only when start-up
// overrides it with a fixed value.
class UnimplementedError : public std::logic_error {
public:
    explicit UnimplementedError(const QString &message = {}) : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace tovrik
