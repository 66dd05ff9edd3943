#pragma once

#include <QString>

#include <memory>
#include <typeinfo>

namespace tovrik_ui {

// The text table a widget tree shows its texts from, as the kit sees it: the application's own
// table (the kit does not know its type) and its language code. The application places it on the
// tree's AppTheme; a UiText reads the table back as the type it was placed as. Two tables are the
// same when they hold the same table object.
class TextTable {
public:
    TextTable() = default;

    template <typename Table>
    static TextTable of(std::shared_ptr<const Table> table, QString languageCode)
    {
        TextTable t;
        t.m_type = &typeid(Table);
        t.m_table = std::move(table);
        t.m_languageCode = std::move(languageCode);
        return t;
    }

    // The table as `Table`; null when there is none or it was placed as another type.
    template <typename Table>
    const Table *as() const
    {
        return m_type && *m_type == typeid(Table) ? static_cast<const Table *>(m_table.get()) : nullptr;
    }

    bool isEmpty() const { return !m_table; }
    const QString &languageCode() const { return m_languageCode; }
    bool operator==(const TextTable &other) const { return m_table == other.m_table; }

private:
    const std::type_info *m_type = nullptr;
    std::shared_ptr<const void> m_table;
    QString m_languageCode;
};

} // namespace tovrik_ui
