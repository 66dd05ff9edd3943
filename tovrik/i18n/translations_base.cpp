/*
 * Reads texts from the table behind m_texts, either by key path or by stored key ids.
 */
#include "tovrik/i18n/translations_base.h"

#include "tovrik/i18n/text_formatter.h"

namespace tovrik {

std::optional<TextValue> TranslationsBase::operator[](const QString &keyPath) const
{
    // Kept as int until checked: as a KeyId, -1 would become 65535.
    const int key = i18n_detail::findKey(keyPath);
    if (key < 0)
        return std::nullopt;
    return i18n_detail::lookupValue(*m_texts, i18n_detail::KeyId(key));
}

QString TranslationsErrorMember::title() const
{
    return i18n_detail::plainText(*m_texts, m_titleKey);
}

QString TranslationsErrorMember::description() const
{
    return i18n_detail::plainText(*m_texts, m_descriptionKey);
}

} // namespace tovrik
