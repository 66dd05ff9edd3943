#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace replivo {

// One result row: values by column name or position. SQL NULL reads as a null QVariant, INTEGER
// as qint64, REAL as double, TEXT as QString and BLOB as QByteArray.
class Row {
public:
    Row(std::shared_ptr<const QStringList> columns, QVariantList values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {
    }

    // The value of the named column; a null QVariant when there is no such column.
    QVariant operator[](const QString &column) const
    {
        const qsizetype index = m_columns->indexOf(column);
        return index < 0 ? QVariant() : m_values.at(index);
    }
    const QVariant &at(qsizetype index) const { return m_values.at(index); }
    bool contains(const QString &column) const { return m_columns->contains(column); }
    const QStringList &columns() const { return *m_columns; }
    const QVariantList &values() const { return m_values; }

private:
    std::shared_ptr<const QStringList> m_columns;
    QVariantList m_values;
};

using ResultSet = QList<Row>;

} // namespace replivo
