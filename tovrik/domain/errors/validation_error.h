#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QList>
#include <QString>

#include <memory>

namespace tovrik {

class Translations;

// A form-validation failure: the closed family of fifteen kinds below. Callers tell kinds apart by
// their type (dynamic_cast, or isValidationError<Kind>); a kind has no value equality of its own
// and every validation run makes new instances. message renders the text in the table's language.
class ValidationError {
public:
    virtual ~ValidationError() = default;
    virtual QString message(const Translations &translations) const = 0;
};

using ValidationErrorPtr = std::shared_ptr<const ValidationError>;
using ValidationErrors = QList<ValidationErrorPtr>;

template <typename Kind>
bool isValidationError(const ValidationErrorPtr &error)
{
    return dynamic_cast<const Kind *>(error.get()) != nullptr;
}

// Item draft: name empty after trimming.
class ItemNameRequired final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

// Item draft: trimmed name shorter than the minimum.
class ItemNameTooShort final : public ValidationError {
public:
    static constexpr int defaultMinLength = 3;
    explicit ItemNameTooShort(int minLength = defaultMinLength) : m_minLength(minLength) {}
    int minLength() const { return m_minLength; }
    QString message(const Translations &translations) const override;

private:
    int m_minLength;
};

// Item draft: trimmed name longer than the maximum.
class ItemNameTooLong final : public ValidationError {
public:
    static constexpr int defaultMaxLength = 100;
    explicit ItemNameTooLong(int maxLength = defaultMaxLength) : m_maxLength(maxLength) {}
    int maxLength() const { return m_maxLength; }
    QString message(const Translations &translations) const override;

private:
    int m_maxLength;
};

// Item draft: expiration before the current instant.
class ItemExpirationDateInvalid final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

// Item draft: count below 0.
class ItemCountInvalid final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

// Label draft: name empty after trimming; the text names the label's tree.
class LabelNameRequired final : public ValidationError {
public:
    explicit LabelNameRequired(LabelType labelType) : m_labelType(labelType) {}
    LabelType labelType() const { return m_labelType; }
    QString message(const Translations &translations) const override;

private:
    LabelType m_labelType;
};

// Label draft: colour not "#" and eight hexadecimal digits.
class LabelColorInvalid final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

// Credential checks of the account screens.
class EmailRequired final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

class EmailInvalid final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

class PasswordRequired final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

class PasswordTooShort final : public ValidationError {
public:
    static constexpr int defaultMinLength = 8;
    explicit PasswordTooShort(int minLength = defaultMinLength) : m_minLength(minLength) {}
    int minLength() const { return m_minLength; }
    QString message(const Translations &translations) const override;

private:
    int m_minLength;
};

class PasswordMissingUppercase final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

class PasswordMissingLowercase final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

class PasswordMissingNumber final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

class PasswordsDoNotMatch final : public ValidationError {
public:
    QString message(const Translations &translations) const override;
};

} // namespace tovrik
