/*
 * Builds the SQL text of one table's objects as strings and runs none of it. A row is stored as an
 * id and a JSON text: the view takes each column out of that JSON, and the INSTEAD OF triggers put
 * the written columns back into it and, for synced tables, add an entry to powersync_crud. The
 * view and the indexes both take their expressions from columnExpression(), since SQLite uses an
 * index on an expression only where the query has the same expression. The raw table must exist
 * before the statements of dateTextColumns() run, and those columns before an index on an instant
 * column is created.
 */
#include "sync_extension/view_sql.h"

#include "sync_extension/identifier.h"
#include "sync_extension/row_json.h"

#include <algorithm>

namespace sync_extension {

// IF NOT EXISTS leaves a table that is already there, and its rows, as they are. NOT NULL is
// spelled out because SQLite otherwise accepts NULL in a TEXT primary key.
std::string ViewSql::createRawTable() const
{
    return "CREATE TABLE IF NOT EXISTS " + quoteIdentifier(m_table.rawTableName()) +
           "(id TEXT PRIMARY KEY NOT NULL, data TEXT)";
}

std::vector<ViewSql::ColumnSql> ViewSql::dateTextColumns() const
{
    std::vector<ColumnSql> result;
    for (const auto &instant : m_table.instantColumns) {
        const std::string name = dateTextColumn(instant.source);
        // Two instant columns may read the same source, and both then use one generated column;
        // adding a column of the same name twice would be an SQL error.
        const bool known = std::any_of(result.begin(), result.end(), [&](const ColumnSql &c) { return c.name == name; });
        if (!known) {
            // The column is VIRTUAL because SQLite's ALTER TABLE cannot add a STORED generated
            // column.
            result.push_back({name, "ALTER TABLE " + quoteIdentifier(m_table.rawTableName()) + " ADD COLUMN " + quoteIdentifier(name) +
                                        " TEXT GENERATED ALWAYS AS (" + jsonValue(instant.source) + ") VIRTUAL"});
        }
    }
    return result;
}

std::string ViewSql::dateTextColumn(const std::string &source)
{
    return source + "__text";
}

// The name must be one of the declared columns, as the result of column() is used without a test.
// A key missing from the JSON reads as NULL, which the CAST keeps.
std::string ViewSql::jsonValue(const std::string &columnName) const
{
    return "CAST(json_extract(data, '$." + columnName + "') AS " + m_table.column(columnName)->type + ")";
}

std::string ViewSql::columnExpression(const std::string &columnName) const
{
    // The id is a column of the raw table itself, not a key in its JSON.
    if (columnName == "id")
        return "id";
    // An insert or update computes the generated date text once for every index that reads it,
    // where each of the instant expression's dozen references would parse the JSON again.
    if (const TableDefinition::InstantColumn *instant = m_table.instantColumn(columnName))
        return instantExpression(quoteIdentifier(dateTextColumn(instant->source)));
    return jsonValue(columnName);
}

std::string ViewSql::instantExpression(const std::string &text)
{
    // The seconds of "YYYY-MM-DDTHH:MM:SS" alone (SQLite would round a fraction to milliseconds,
    // carrying .9999995 into the next second), the fraction's digits (at most six) as
    // microseconds, and the zone after them: "", "Z", "+HH", "+HHMM" or "+HH:MM".
    const std::string digits6 = "substr(" + text + ", 21, 6)";
    // The count of leading digits is the length of the six characters minus what ltrim leaves. For
    // ".25+02:00" the six are "25+02:", ltrim leaves "+02:", so 6 - 4 = 2 digits are kept; "25"
    // padded with zeros and cut to six is 250000 microseconds.
    const std::string fraction = "(CASE WHEN substr(" + text + ", 20, 1) IN ('.', ',') THEN CAST(substr(substr(" + digits6 +
                                 ", 1, length(" + digits6 + ") - length(ltrim(" + digits6 +
                                 ", '0123456789'))) || '000000', 1, 6) AS INTEGER) ELSE 0 END)";
    // Stripping stops at the first sign or letter, so the digits of an offset survive. A text of
    // 19 characters or fewer leaves an empty zone, which counts as UTC.
    const std::string zone = "trim(ltrim(substr(" + text + ", 20), '.,0123456789'))";
    // "-03:30" gives -1 * (3 * 3600 + 30 * 60) = -12600 seconds; for "+02" the minutes are an
    // empty text, which casts to 0. There is no ELSE for an unknown zone, so the offset is NULL
    // and makes the whole instant NULL.
    const std::string offset = "(CASE WHEN " + zone + " IN ('', 'Z', 'z') THEN 0 WHEN " + zone + " GLOB '[+-][0-9][0-9]' OR " + zone +
                               " GLOB '[+-][0-9][0-9][0-9][0-9]' OR " + zone + " GLOB '[+-][0-9][0-9]:[0-9][0-9]' THEN (CASE WHEN " +
                               zone + " GLOB '-*' THEN -1 ELSE 1 END) * (CAST(substr(" + zone +
                               ", 2, 2) AS INTEGER) * 3600 + CAST(substr(replace(" + zone + ", ':', ''), 4, 2) AS INTEGER) * 60) END)";
    // The offset is subtracted because a local time east of UTC is ahead of it.
    // "1970-01-01T02:00:01.5+02:00" gives (7201 - 7200) * 1000000 + 500000 = 1500000.
    return "(CASE WHEN " + text + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN (unixepoch(substr(" + text +
           ", 1, 19)) - " + offset + ") * 1000000 + " + fraction + " END)";
}

std::string ViewSql::createView() const
{
    // The two lists are matched by position, so each name added must be followed by its value in
    // the same place.
    std::string names = "\"id\"";
    std::string values = "id";
    for (const auto &column : m_table.columns) {
        names += ", " + quoteIdentifier(column.name);
        values += ", " + columnExpression(column.name);
    }
    for (const auto &column : m_table.instantColumns) {
        names += ", " + quoteIdentifier(column.name);
        values += ", " + columnExpression(column.name);
    }
    if (m_table.rowNumberColumn) {
        names += ", " + quoteIdentifier(*m_table.rowNumberColumn);
        values += ", rowid";
    }
    // SQLite keeps the statement's text with its comments in sqlite_master, which is where the
    // marker can be found again.
    return "CREATE VIEW " + quoteIdentifier(m_table.effectiveViewName()) + "(" + names + ") AS " + kViewMarker +
           " SELECT " + values + " FROM " + quoteIdentifier(m_table.rawTableName());
}

// The row's columns as a JSON object text, built by powersync_row_json() in chunks that stay
// within SQLite's limit on function arguments.
std::string ViewSql::jsonOf(const char *row) const
{
    // Without columns the loop below would make no chunk and the merge call would have no
    // arguments.
    if (m_table.columns.empty())
        return "'{}'";
    std::vector<std::string> chunks;
    // Names and values are added in the same order, so each name stands for the value in its
    // place. The names go into the JSON array and the SQL literal unescaped, which relies on their
    // being plain identifiers.
    for (size_t start = 0; start < m_table.columns.size(); start += kRowJsonMaxValues) {
        const size_t end = std::min(m_table.columns.size(), start + kRowJsonMaxValues);
        std::string keys = "[";
        std::string values;
        for (size_t i = start; i < end; ++i) {
            const std::string &name = m_table.columns[i].name;
            keys += (i > start ? ",\"" : "\"") + name + "\"";
            values += ", " + std::string(row) + "." + quoteIdentifier(name);
        }
        chunks.push_back("powersync_row_json('" + keys + "]'" + values + ")");
    }
    if (chunks.size() == 1)
        return chunks.front();
    std::string merged = "powersync_json_merge(";
    for (size_t i = 0; i < chunks.size(); ++i)
        merged += (i ? ", " : "") + chunks[i];
    return merged + ")";
}

std::vector<std::string> ViewSql::createTriggers() const
{
    const std::string view = quoteIdentifier(m_table.effectiveViewName());
    const std::string raw = quoteIdentifier(m_table.rawTableName());
    const std::string type = quoteLiteral(m_table.name);
    const std::string suffix = m_table.effectiveViewName();
    const bool synced = !m_table.localOnly;

    // The upload queue entry of an insert is written only when the raw insert took place, so that
    // an INSERT OR IGNORE that skips an existing row queues nothing. Its data is the same JSON of
    // the same values, built again rather than looked up by id in the raw table.
    std::string insert = "CREATE TRIGGER " + quoteIdentifier("ps_view_insert_" + suffix) + " INSTEAD OF INSERT ON " + view +
                         " FOR EACH ROW BEGIN\n"
                         "  SELECT CASE WHEN NEW.id IS NULL THEN RAISE(ABORT, 'id is required') END;\n"
                         "  INSERT INTO " + raw + "(id, data) VALUES (NEW.id, " + jsonOf("NEW") + ");\n";
    if (synced) {
        // changes() tells how many rows the last write in this trigger touched, so no other write
        // may come between the raw insert and this statement.
        insert += "  INSERT INTO powersync_crud(op, id, type, data) SELECT 'PUT', NEW.id, " + type + ", " + jsonOf("NEW") +
                  " WHERE changes() > 0;\n";
    }
    insert += "END";

    // IS NOT also compares NULL ids. As a changed id aborts the statement, NEW.id in the WHERE is
    // the id of the row being updated.
    std::string update = "CREATE TRIGGER " + quoteIdentifier("ps_view_update_" + suffix) + " INSTEAD OF UPDATE ON " + view +
                         " FOR EACH ROW BEGIN\n"
                         "  SELECT CASE WHEN NEW.id IS NOT OLD.id THEN RAISE(ABORT, 'Cannot update id') END;\n"
                         "  UPDATE " + raw + " SET data = " + jsonOf("NEW") + " WHERE id = NEW.id;\n";
    if (synced) {
        // OLD keeps the values from before the statement, so the diff is right even though the raw
        // row has already been rewritten. The subquery gives the diff a name that the optional
        // WHERE can test.
        update += "  INSERT INTO powersync_crud(op, id, type, data) SELECT 'PATCH', NEW.id, " + type +
                  ", diff FROM (SELECT powersync_diff(" + jsonOf("OLD") + ", " + jsonOf("NEW") + ") AS diff)";
        if (m_table.ignoreEmptyUpdate)
            update += " WHERE diff != '{}'";
        update += ";\n";
    }
    update += "END";

    std::string remove = "CREATE TRIGGER " + quoteIdentifier("ps_view_delete_" + suffix) + " INSTEAD OF DELETE ON " + view +
                         " FOR EACH ROW BEGIN\n"
                         "  DELETE FROM " + raw + " WHERE id = OLD.id;\n";
    // The entry carries no data, as the id and the type are enough to name the deleted row.
    if (synced)
        remove += "  INSERT INTO powersync_crud(op, id, type) VALUES ('DELETE', OLD.id, " + type + ");\n";
    remove += "END";

    return {insert, update, remove};
}

std::vector<ViewSql::IndexSql> ViewSql::indexes() const
{
    std::vector<IndexSql> result;
    for (const auto &index : m_table.indexes) {
        // Index names are shared by the whole database in SQLite, so the table is part of the
        // name: index "by_due" of synced table "tasks" becomes "ps_data__tasks__by_due".
        std::string name = m_table.rawTableName() + "__" + index.name;
        std::string columns;
        for (const auto &column : index.columns) {
            if (!columns.empty())
                columns += ", ";
            columns += columnExpression(column.name) + (column.ascending ? " ASC" : " DESC");
        }
        result.push_back({name, "CREATE INDEX " + quoteIdentifier(name) + " ON " + quoteIdentifier(m_table.rawTableName()) + "(" + columns + ")"});
    }
    return result;
}

} // namespace sync_extension
