#pragma once

#include "tovrik/domain/errors/caught_error.h"
#include "tovrik/domain/errors/error_message.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

class Translations;

// The typed failure of a repository or use case, handed to the caller as the left side of an
// Either as RepositoryErrorPtr. Callers tell kinds apart with dynamic_cast / dynamic_pointer_cast.
// errorMessage renders the localised texts from the given table at the moment of showing; the
// error itself holds no localised text.
class RepositoryError {
public:
    virtual ~RepositoryError() = default;

    virtual DynamicErrorMessage errorMessage(const Translations &translations) const = 0;

    // Text form for log lines.
    virtual QString toString() const = 0;
};

using RepositoryErrorPtr = std::shared_ptr<const RepositoryError>;

// An exception escaped a database operation; the operation logged it and returns this.
class RepositoryDatabaseError final : public RepositoryError {
public:
    explicit RepositoryDatabaseError(CaughtError error) : m_error(std::move(error)) {}
    RepositoryDatabaseError(CaughtError error, QString stackTrace) : m_error(std::move(error)), m_stackTrace(std::move(stackTrace)) {}

    const CaughtError &error() const { return m_error; }
    const std::optional<QString> &stackTrace() const { return m_stackTrace; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    // "RepositoryDatabaseError: <error>\n<stack trace>".
    QString toString() const override;

private:
    CaughtError m_error;
    std::optional<QString> m_stackTrace;
};

// In synced mode no current organisation is set, or it does not exist locally.
class OrganizationNotFoundError final : public RepositoryError {
public:
    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override { return QStringLiteral("OrganizationNotFoundError"); }
};

} // namespace tovrik
