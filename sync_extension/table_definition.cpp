/*
 * Turns the schema's JSON text into checked TableDefinition values and stops with an
 * ExtensionError at the first part that breaks a rule. parseSchema parses the text, passes each
 * element of "tables" to TableDefinition::fromJson, and then checks what a single table cannot
 * show: that table names and view names are unique. fromJson reads through small helpers that test
 * a value's presence and type before using it and build the error text from the path in where. The
 * identifier check matters beyond this code, because ViewSql puts column names into JSON paths and
 * string literals without escaping them.
 */
#include "sync_extension/table_definition.h"

#include "sync_extension/identifier.h"
#include "sync_extension/sqlite_util.h"

#include <set>

namespace sync_extension {

namespace {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string &message)
{
    throw ExtensionError("powersync_replace_schema: " + message);
}

// The reference points into the parsed document, so it must not outlive it. A key present with a
// null value counts as found and is left to the caller's type check.
const Json &member(const Json &object, const char *key, const std::string &where)
{
    auto found = object.find(key);
    if (found == object.end())
        fail(where + " lacks \"" + key + "\"");
    return *found;
}

// The string test comes first because get<std::string>() on another type would throw the JSON
// library's own exception instead of going through fail().
std::string identifier(const Json &object, const char *key, const std::string &where)
{
    const Json &value = member(object, key, where);
    if (!value.is_string() || !isPlainIdentifier(value.get<std::string>()))
        fail(where + ": \"" + key + "\" is not a plain identifier");
    return value.get<std::string>();
}

// Absent and null both mean false, but a number or a text such as "true" is refused rather than
// converted.
bool flag(const Json &object, const char *key, const std::string &where)
{
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return false;
    if (!found->is_boolean())
        fail(where + ": \"" + key + "\" is not a boolean");
    return found->get<bool>();
}

const Json &array(const Json &object, const char *key, const std::string &where)
{
    const Json &value = member(object, key, where);
    if (!value.is_array())
        fail(where + ": \"" + key + "\" is not an array");
    return value;
}

} // namespace

std::string TableDefinition::rawTableName() const
{
    // The parentheses are needed: + binds tighter than ?:, so without them a local-only table
    // would get the bare prefix with no name after it.
    return (localOnly ? "ps_data_local__" : "ps_data__") + name;
}

std::string TableDefinition::effectiveViewName() const
{
    return viewName.value_or(name);
}

// The pointer leads into columns and is invalid once that vector grows. "id" gives nullptr,
// because fromJson refuses a declared column of that name.
const TableDefinition::Column *TableDefinition::column(const std::string &columnName) const
{
    for (const Column &c : columns) {
        if (c.name == columnName)
            return &c;
    }
    return nullptr;
}

const TableDefinition::InstantColumn *TableDefinition::instantColumn(const std::string &columnName) const
{
    for (const InstantColumn &c : instantColumns) {
        if (c.name == columnName)
            return &c;
    }
    return nullptr;
}

TableDefinition TableDefinition::fromJson(const Json &json)
{
    if (!json.is_object())
        fail("a table is not an object");
    TableDefinition table;
    table.name = identifier(json, "name", "table");
    const std::string where = "table " + table.name;
    auto view = json.find("view_name");
    if (view != json.end() && !view->is_null())
        table.viewName = identifier(json, "view_name", where);
    table.localOnly = flag(json, "local_only", where);
    table.ignoreEmptyUpdate = flag(json, "ignore_empty_update", where);
    if (flag(json, "insert_only", where) || flag(json, "include_metadata", where))
        fail(where + ": insert-only tables and row metadata are not supported");

    // Columns, instant columns and the row number column all end up as columns of one view, so
    // they share this set. It starts with "id" because the view has that column without it being
    // declared.
    std::set<std::string> names{"id"};
    for (const Json &c : array(json, "columns", where)) {
        Column column{identifier(c, "name", where), {}};
        const Json &type = member(c, "type", where);
        // A type that is not a string becomes empty text, so the next test refuses it with the
        // same message as an unknown type.
        column.type = type.is_string() ? type.get<std::string>() : std::string();
        if (column.type != "TEXT" && column.type != "INTEGER")
            fail(where + "." + column.name + ": unsupported column type");
        if (!names.insert(column.name).second)
            fail(where + ": column " + column.name + " is declared twice or named id");
        table.columns.push_back(std::move(column));
    }
    if (table.columns.size() > 1999)
        fail(where + " has more than 1999 columns");

    if (auto instant = json.find("instant_columns"); instant != json.end() && !instant->is_null()) {
        // This has to run after the columns are read, since each source is looked up among them.
        // An instant column therefore cannot be derived from "id" or from another instant column.
        for (const Json &c : array(json, "instant_columns", where)) {
            InstantColumn column{identifier(c, "name", where), identifier(c, "source", where)};
            const Column *source = table.column(column.source);
            if (!source || source->type != "TEXT")
                fail(where + "." + column.name + ": the source of an instant column is a declared text column");
            if (!names.insert(column.name).second)
                fail(where + ": column " + column.name + " is declared twice or named id");
            table.instantColumns.push_back(std::move(column));
        }
    }
    if (auto rowNumber = json.find("row_number_column"); rowNumber != json.end() && !rowNumber->is_null()) {
        std::string name = identifier(json, "row_number_column", where);
        if (!names.insert(name).second)
            fail(where + ": column " + name + " is declared twice or named id");
        table.rowNumberColumn = std::move(name);
    }

    // Index names need to be unique only within their table, because ViewSql::indexes() puts the
    // raw table name in front of them.
    std::set<std::string> indexNames;
    for (const Json &i : array(json, "indexes", where)) {
        Index index{identifier(i, "name", where), {}};
        if (!indexNames.insert(index.name).second)
            fail(where + ": index " + index.name + " is declared twice");
        for (const Json &ic : array(i, "columns", where + "." + index.name)) {
            IndexedColumn column{identifier(ic, "name", where + "." + index.name), true};
            auto ascending = ic.find("ascending");
            if (ascending != ic.end() && ascending->is_boolean())
                column.ascending = ascending->get<bool>();
            // The set also holds "id" and the instant columns by now, so an index may use those as
            // well as the declared columns.
            if (!names.count(column.name))
                fail(where + "." + index.name + ": column " + column.name + " is not declared");
            index.columns.push_back(std::move(column));
        }
        if (index.columns.empty())
            fail(where + "." + index.name + ": an index needs columns");
        table.indexes.push_back(std::move(index));
    }
    return table;
}

std::vector<TableDefinition> parseSchema(const std::string &text)
{
    // With exceptions switched off, malformed text gives a discarded value instead of a library
    // exception, so the error still comes from fail().
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        fail("the schema is not a JSON object");
    auto raw = json.find("raw_tables");
    if (raw != json.end() && !(raw->is_null() || (raw->is_array() && raw->empty())))
        fail("raw tables are not supported");
    std::vector<TableDefinition> tables;
    std::set<std::string> tableNames;
    std::set<std::string> viewNames;
    for (const Json &t : array(json, "tables", "schema")) {
        TableDefinition table = TableDefinition::fromJson(t);
        if (!tableNames.insert(table.name).second)
            fail("table " + table.name + " is declared twice");
        // The name compared is the effective one: a table "a" with view name "b" clashes with a
        // table "b" that has no view name.
        if (!viewNames.insert(table.effectiveViewName()).second)
            fail("view " + table.effectiveViewName() + " is declared twice");
        tables.push_back(std::move(table));
    }
    return tables;
}

} // namespace sync_extension
