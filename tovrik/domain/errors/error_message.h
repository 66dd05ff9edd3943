#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace tovrik {

// A localised error text: a title and a description. Two messages are equal when both texts are
// equal, whatever their concrete kinds (a text table's error group equals a DynamicErrorMessage
// with the same texts).
class ErrorMessage {
public:
    virtual ~ErrorMessage() = default;
    virtual QString title() const = 0;
    virtual QString description() const = 0;

    // The texts that take part in equality: the description, then the title.
    QStringList fields() const { return {description(), title()}; }

    friend bool operator==(const ErrorMessage &a, const ErrorMessage &b)
    {
        return a.description() == b.description() && a.title() == b.title();
    }
};

inline size_t qHash(const ErrorMessage &message, size_t seed = 0)
{
    return qHashMulti(seed, message.description(), message.title());
}

// An ErrorMessage made at run time, for errors whose texts take values.
class DynamicErrorMessage final : public ErrorMessage {
public:
    DynamicErrorMessage(QString title, QString description)
        : m_title(std::move(title)), m_description(std::move(description))
    {
    }
    // A message owning a copy of another message's texts (for example a text table's group).
    static DynamicErrorMessage copyOf(const ErrorMessage &message)
    {
        return DynamicErrorMessage(message.title(), message.description());
    }

    QString title() const override { return m_title; }
    QString description() const override { return m_description; }

private:
    QString m_title;
    QString m_description;
};

} // namespace tovrik
