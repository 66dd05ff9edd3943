#pragma once

#include "tovrik/domain/errors/error_message.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/text_table_data.h"
#include "tovrik/i18n/text_value.h"

#include <QString>

#include <optional>

namespace tovrik {

// What every text table has besides its generated accessors: its language and the lookup by
// key path. A table holds only a pointer to its language's compiled texts (and the groups it
// makes on first read), so making one costs one small object.
class TranslationsBase {
public:
    TranslationsBase(const TranslationsBase &) = delete;
    TranslationsBase &operator=(const TranslationsBase &) = delete;
    virtual ~TranslationsBase() = default;

    AppLocale appLocale() const { return m_texts->locale; }

    // The value of the key with exactly this path (case-sensitive, whole path): its text, or a
    // function of its named arguments bound to this table. Nothing for any other path, groups
    // included ("error", "importCsv.columns").
    std::optional<TextValue> operator[](const QString &keyPath) const;

protected:
    explicit TranslationsBase(const i18n_detail::LanguageTexts &texts) : m_texts(&texts) {}

    const i18n_detail::LanguageTexts *m_texts;
};

class Translations;

// The entry of one error kind in a table's `error` group: its title and description in the
// table's language. Made on first access of its kind and kept by the group.
class TranslationsErrorMember final : public ErrorMessage {
public:
    TranslationsErrorMember(const Translations &root, const i18n_detail::LanguageTexts &texts,
                            i18n_detail::KeyId titleKey, i18n_detail::KeyId descriptionKey)
        : m_root(&root), m_texts(&texts), m_titleKey(titleKey), m_descriptionKey(descriptionKey)
    {
    }

    QString title() const override;
    QString description() const override;

    // The table this entry belongs to.
    const Translations &root() const { return *m_root; }

private:
    const Translations *m_root;
    const i18n_detail::LanguageTexts *m_texts;
    i18n_detail::KeyId m_titleKey;
    i18n_detail::KeyId m_descriptionKey;
};

} // namespace tovrik
