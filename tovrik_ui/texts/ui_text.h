#pragma once

#include "tovrik_ui/texts/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <memory>

namespace tovrik_ui {

// A text a kit widget shows: either fixed (user data, numbers, names; a QString converts to one)
// or read from the tree's text table each time the table changes, so a mounted screen follows a
// language switch without being rebuilt:
//
//   new CButton(CButtonType::primary, CButtonSize::medium, UiText::from<Translations>(&Translations::save), onSave);
//
// (screens use the application's shorter helper for tables of its own type). A text whose table is
// missing or of another type reads as empty.
class UiText {
public:
    using Read = std::function<QString(const TextTable &)>;

    UiText() = default;
    UiText(QString text) : m_fixed(std::move(text)) {} // NOLINT(google-explicit-constructor)
    explicit UiText(Read read) : m_read(std::make_shared<const Read>(std::move(read))) {}

    // A text read from a table of type `Table` by `read` (a function or member function of the
    // table answering something a QString can be made from).
    template <typename Table, typename F>
        requires std::invocable<F, const Table &>
    static UiText from(F read)
    {
        return UiText(Read([read = std::move(read)](const TextTable &texts) -> QString {
            const Table *table = texts.as<Table>();
            return table ? QString(std::invoke(read, *table)) : QString();
        }));
    }

    // Fixed texts, one per entry.
    static QList<UiText> listOf(const QStringList &texts) { return QList<UiText>(texts.begin(), texts.end()); }

    // The text in the language of `texts`.
    QString resolve(const TextTable &texts) const { return m_read ? (*m_read)(texts) : m_fixed; }
    // Whether the text stays the same in every language.
    bool isFixed() const { return !m_read; }
    // Whether no text was given (a fixed empty one).
    bool isUnset() const { return !m_read && m_fixed.isEmpty(); }
    // A fixed text's own text (empty for a text read from a table).
    const QString &fixedText() const { return m_fixed; }

private:
    QString m_fixed;
    std::shared_ptr<const Read> m_read;
};

} // namespace tovrik_ui
