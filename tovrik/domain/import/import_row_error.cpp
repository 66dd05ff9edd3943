/*
 * Turns a row problem into text in two forms. message picks the wording for the kind from the CSV
 * import error table, and toString gives a fixed name that needs no table. Both go by the stored
 * kind and value, so an error held as the plain base class in a row's list loses nothing.
 */
#include "tovrik/domain/import/import_row_error.h"

#include "tovrik/i18n/translations.h"

#include <QStringList>

namespace tovrik {

QString ImportRowError::message(const Translations &t) const
{
    const auto &errors = t.importCsv().errors();
    switch (m_kind) {
    case ImportRowErrorKind::nameRequired:
        return errors.nameRequired();
    case ImportRowErrorKind::invalidQuantity:
        return errors.invalidQuantity();
    case ImportRowErrorKind::invalidType: {
        const auto &words = t.importCsv().typeValues();
        const QString hint = QStringList{words.location(), words.type(), words.tag()}.join(QStringLiteral(", "));
        return errors.invalidTypeWithHint(m_value.isEmpty() ? QStringLiteral("(empty)") : m_value, hint);
    }
    case ImportRowErrorKind::parentNotFound:
        return errors.parentNotFound(m_value);
    case ImportRowErrorKind::locationNotFound:
        return errors.locationNotFound(m_value);
    case ImportRowErrorKind::typeNotFound:
        return errors.typeNotFound(m_value);
    case ImportRowErrorKind::tagNotFound:
        return errors.tagNotFound(m_value);
    case ImportRowErrorKind::duplicateLabel:
        return errors.duplicateLabel(m_value);
    case ImportRowErrorKind::duplicateCode:
        return errors.duplicateCode(m_value);
    }
    // Reached only when m_kind holds none of the listed kinds; gives an empty text.
    return {};
}

QString ImportRowError::toString() const
{
    // Indexed by the kind's integer value, so the order must match ImportRowErrorKind: tagNotFound
    // is 6 and picks "ImportTagNotFoundError". A kind added without its name here would shift the
    // names or read past the end.
    static const char *const names[] = {
        "ImportNameRequiredError", "ImportInvalidQuantityError", "ImportInvalidTypeError",
        "ImportParentNotFoundError", "ImportLocationNotFoundError", "ImportTypeNotFoundError",
        "ImportTagNotFoundError", "ImportDuplicateLabelError", "ImportDuplicateCodeError",
    };
    const QString name = QString::fromLatin1(names[int(m_kind)]);
    // Decided by kind, not by an empty value: an invalid type from an empty cell still gives
    // "ImportInvalidTypeError()".
    const bool carriesValue = m_kind != ImportRowErrorKind::nameRequired && m_kind != ImportRowErrorKind::invalidQuantity;
    return carriesValue ? name + u'(' + m_value + u')' : name;
}

} // namespace tovrik
