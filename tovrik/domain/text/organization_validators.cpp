/*
 * Checks an organisation name, gives the text of a failed check and derives a slug from a name.
 * The check and the slug are independent: making a slug neither trims nor validates the name.
 */
#include "tovrik/domain/text/organization_validators.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

QString OrganizationNameErrorX::message(OrganizationNameError error, const Translations &translations)
{
    switch (error) {
    case OrganizationNameError::empty:
        return translations.validationOrganizationNameRequired();
    case OrganizationNameError::tooShort:
        return translations.validationOrganizationNameTooShort(OrganizationValidators::minNameLength);
    }
    return {};
}

std::optional<OrganizationNameError> OrganizationValidators::validateName(const QString &name)
{
    // Blanks at the ends do not count but inner ones do: "  My Shop  " has length 7 and is too
    // short.
    const qsizetype length = name.trimmed().size();
    if (length == 0)
        return OrganizationNameError::empty;
    if (length < minNameLength)
        return OrganizationNameError::tooShort;
    return std::nullopt;
}

QString OrganizationValidators::slugFromName(const QString &name)
{
    const QString lowered = name.toLower();
    QString slug;
    slug.reserve(lowered.size());
    bool inRun = false;
    for (const QChar c : lowered) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            slug.append(c);
            inRun = false;
        } else if (!inRun) {
            // The first character of a run writes the dash and the flag silences the rest, so "A &
            // B" gives "a-b".
            slug.append(u'-');
            inRun = true;
        }
    }
    return slug;
}

} // namespace tovrik
