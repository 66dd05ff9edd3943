#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// A value refused by the operation it was given to: `name` says what is wrong, `invalidValue` is
// the value as given.
class InvalidArgumentError : public std::invalid_argument {
public:
    InvalidArgumentError(const QString &name, const QString &invalidValue)
        : std::invalid_argument(("Invalid argument (" + name + "): \"" + invalidValue + "\"").toStdString()),
          m_name(name), m_invalidValue(invalidValue)
    {
    }
    const QString &name() const { return m_name; }
    const QString &invalidValue() const { return m_invalidValue; }

private:
    QString m_name;
    QString m_invalidValue;
};

} // namespace replivo
