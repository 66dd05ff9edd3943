#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tovrik {

// A failure of generating item codes. The generator throws it; its use case logs it and answers
// no codes. It has no localised text.
class ItemIdGenerationError : public std::exception {
public:
    const QString &message() const { return m_message; }

    // "ItemIdGenerationError: <message>".
    QString toString() const { return QStringLiteral("ItemIdGenerationError: ") + m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

protected:
    explicit ItemIdGenerationError(QString message)
        : m_message(std::move(message)), m_what(toString().toStdString())
    {
    }

private:
    QString m_message;
    std::string m_what;
};

class InvalidAmountError final : public ItemIdGenerationError {
public:
    explicit InvalidAmountError(int amount)
        : ItemIdGenerationError(QStringLiteral("Amount must be positive, got: ") + QString::number(amount))
    {
    }
};

class DatabaseQueryError final : public ItemIdGenerationError {
public:
    // `error` is the text form of the caught error.
    explicit DatabaseQueryError(const QString &error)
        : ItemIdGenerationError(QStringLiteral("Database query failed: ") + error)
    {
    }
};

class GenerationFailedError final : public ItemIdGenerationError {
public:
    GenerationFailedError(int amount, const QString &baseName)
        : ItemIdGenerationError(QStringLiteral("Failed to generate ") + QString::number(amount)
                                + QStringLiteral(" unique IDs for \"") + baseName + u'"')
    {
    }
};

} // namespace tovrik
