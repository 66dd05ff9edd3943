/*
 * Checks a list of tables for faults and renders it as JSON in list order, the two being
 * independent: rendering does not validate first.
 */
#include "replivo/database/schema.h"

#include "replivo/database/assertion_error.h"

#include <QSet>

namespace replivo {

void Schema::validate() const
{
    QSet<QString> names;
    for (const Table &table : m_tables)
        table.validate();
    // Runs after every table has passed its own check, so a faulty table is reported ahead of a
    // repeated name.
    for (const Table &table : m_tables) {
        if (names.contains(table.name()))
            throw AssertionError(QStringLiteral("Duplicate table name: %1").arg(table.name()));
        names.insert(table.name());
    }
}

nlohmann::ordered_json Schema::toJson() const
{
    auto tablesJson = nlohmann::ordered_json::array();
    for (const Table &table : m_tables)
        tablesJson.push_back(table.toJson());
    return {{"raw_tables", nlohmann::ordered_json::array()}, {"tables", tablesJson}};
}

QString Schema::toJsonText() const
{
    return QString::fromStdString(toJson().dump());
}

} // namespace replivo
