#pragma once

#include <QString>
#include <QVariant>

#include <concepts>

namespace tovrik {

// An argument of the "any value" kind of a text with parameters: a number is written in decimal
// digits, a text unchanged. Takes every integer type, so a container's size can be passed as is.
class TextArg {
public:
    template <std::integral T>
    TextArg(T value) : m_value(qlonglong(value)) // NOLINT(google-explicit-constructor)
    {
    }
    TextArg(double value) : m_value(value) {}
    TextArg(const QString &value) : m_value(value) {}
    TextArg(const char *value) : m_value(QString::fromUtf8(value)) {}
    TextArg(QVariant value) : m_value(std::move(value)) {}

    const QVariant &value() const { return m_value; }

private:
    QVariant m_value;
};

} // namespace tovrik
