#pragma once

#include "tovrik/domain/errors/caught_error.h"
#include "tovrik/domain/errors/error_message.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

class Translations;

// Why a label may not take a new parent. A family of its own, not a RepositoryError.
class LabelHierarchyError {
public:
    virtual ~LabelHierarchyError() = default;

    virtual DynamicErrorMessage errorMessage(const Translations &translations) const = 0;
    virtual QString toString() const = 0;
};

using LabelHierarchyErrorPtr = std::shared_ptr<const LabelHierarchyError>;

// The chosen parent is the label itself.
class CannotBeOwnParentError final : public LabelHierarchyError {
public:
    explicit CannotBeOwnParentError(QString id) : m_id(std::move(id)) {}

    const QString &id() const { return m_id; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override;

private:
    QString m_id;
};

// The chosen parent is one of the label's descendants.
class CircularReferenceError final : public LabelHierarchyError {
public:
    CircularReferenceError(QString id, QString parentId) : m_id(std::move(id)), m_parentId(std::move(parentId)) {}

    const QString &id() const { return m_id; }
    const QString &parentId() const { return m_parentId; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override;

private:
    QString m_id;
    QString m_parentId;
};

// Anything else failed while checking (for example reading the descendants).
class ValidationFailedError final : public LabelHierarchyError {
public:
    explicit ValidationFailedError(CaughtError error) : m_error(std::move(error)) {}
    ValidationFailedError(CaughtError error, QString stackTrace) : m_error(std::move(error)), m_stackTrace(std::move(stackTrace)) {}

    const CaughtError &error() const { return m_error; }
    const std::optional<QString> &stackTrace() const { return m_stackTrace; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override;

private:
    CaughtError m_error;
    std::optional<QString> m_stackTrace;
};

} // namespace tovrik
