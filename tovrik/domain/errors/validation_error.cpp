/*
 * Supplies the localised text of each validation failure by picking one entry of the translation
 * table it is given. The error objects hold at most a limit or a label type, so the language is
 * settled when message is called, and the same error can be shown again in another language.
 */
#include "tovrik/domain/errors/validation_error.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

QString ItemNameRequired::message(const Translations &t) const { return t.validationItemNameRequired(); }
// The limit in the text comes from this instance, not from defaultMinLength: built with 5, the
// error reports 5; built without an argument, it reports 3.
QString ItemNameTooShort::message(const Translations &t) const { return t.validationItemNameMinLength(m_minLength); }
QString ItemNameTooLong::message(const Translations &t) const { return t.validationItemNameMaxLength(m_maxLength); }
QString ItemExpirationDateInvalid::message(const Translations &t) const { return t.validationExpirationDateInvalid(); }
QString ItemCountInvalid::message(const Translations &t) const { return t.validationCountMustBeZeroOrPositive(); }

QString LabelNameRequired::message(const Translations &t) const
{
    switch (m_labelType) {
    case LabelType::location: return t.validationLocationNameRequired();
    case LabelType::type: return t.validationTypeNameRequired();
    case LabelType::tag: return t.validationTagNameRequired();
    }
    // Reached only when the stored value matches no enumerator, which a cast can produce; the tag
    // text then stands in, so a message is still returned.
    return t.validationTagNameRequired();
}

QString LabelColorInvalid::message(const Translations &t) const { return t.validationInvalidColor(); }
QString EmailRequired::message(const Translations &t) const { return t.validationEmailRequired(); }
QString EmailInvalid::message(const Translations &t) const { return t.validationEmailInvalid(); }
QString PasswordRequired::message(const Translations &t) const { return t.validationPasswordRequired(); }
QString PasswordTooShort::message(const Translations &t) const { return t.validationPasswordMinLength(m_minLength); }
QString PasswordMissingUppercase::message(const Translations &t) const { return t.validationPasswordMissingUppercase(); }
QString PasswordMissingLowercase::message(const Translations &t) const { return t.validationPasswordMissingLowercase(); }
QString PasswordMissingNumber::message(const Translations &t) const { return t.validationPasswordMissingNumber(); }
QString PasswordsDoNotMatch::message(const Translations &t) const { return t.validationPasswordsDoNotMatch(); }

} // namespace tovrik
