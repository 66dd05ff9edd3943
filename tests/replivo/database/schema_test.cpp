/*
 * Checks schema validation through the exact message of the first problem found, then the JSON
 * written for an index. The validation cases form a table of schema and expected text. The
 * validationError helper turns the thrown assertion into a string, so a valid schema and a broken
 * one are compared in the same way.
 */
#include "replivo/database/assertion_error.h"
#include "replivo/database/schema.h"

#include <gtest/gtest.h>

using namespace replivo;

namespace {

// Returns the text of the AssertionError, or the marker "<valid>" when validate() returns
// normally. Any other exception type passes through and fails the test.
QString validationError(const Schema &schema)
{
    try {
        schema.validate();
    } catch (const AssertionError &error) {
        return error.message();
    }
    return QStringLiteral("<valid>");
}

Table table(const QString &name, QList<Column> columns, QList<Index> indexes = {}, std::optional<QString> view = {})
{
    return Table(name, std::move(columns), std::move(indexes), false, std::move(view));
}

} // namespace

TEST(SchemaValidation, NamesTheFirstProblem)
{
    const Column a = Column::text("a");
    // 2000 columns, c0 to c1999, is one more than the 1999 that the message names.
    QList<Column> wide;
    for (int i = 0; i < 2000; ++i)
        wide.append(Column::text(QStringLiteral("c%1").arg(i)));
    // The first case is the valid one: index j uses id although table t declares no such column,
    // while the later index on the undeclared b is refused.
    const std::vector<std::pair<Schema, QString>> cases = {
        {Schema({table("t", {a}, {Index::ascending("i", {"a"}), Index::ascending("j", {"id"})})}), "<valid>"},
        {Schema({table("t", wide)}), "Table t has more than 1999 columns, which is not supported"},
        {Schema({table("t.x", {a})}), "Invalid characters in table name: t.x"},
        {Schema({table("t", {a}, {}, QStringLiteral("v w"))}), "Invalid characters in view name: v w"},
        {Schema({table("t", {Column::text("id")})}), "t: id column is automatically added, custom id columns are not supported"},
        {Schema({table("t", {a, Column::integer("a")})}), "Duplicate column t.a"},
        {Schema({table("t", {Column::text("a b")})}), "Invalid characters in column name: t.a b"},
        {Schema({table("t", {a}, {Index::ascending("i", {"a"}), Index::ascending("i", {"a"})})}), "Duplicate index t.i"},
        {Schema({table("t", {a}, {Index::ascending("i#", {"a"})})}), "Invalid characters in index name: t.i#"},
        {Schema({table("t", {a}, {Index::ascending("i", {"b"})})}), "Column t.b not found for index i"},
        {Schema({table("t", {a}), table("u", {a}), table("t", {a})}), "Duplicate table name: t"},
    };
    for (const auto &[schema, expected] : cases)
        EXPECT_EQ(validationError(schema), expected);
}

TEST(SchemaJson, IndexedColumnsCarryTheTypeOfTheirColumn)
{
    // The index ends with id, which the table doesn't declare, so its TEXT type in the JSON can't
    // come from the column list.
    const Table t = table("changelog", {Column::text("elementType"), Column::integer("depth")},
                          {Index::ascending("i", {"elementType", "depth", "id"})});
    EXPECT_EQ(t.toJson()["indexes"][0].dump(),
              R"({"name":"i","columns":[{"name":"elementType","ascending":true,"type":"TEXT"},)"
              R"({"name":"depth","ascending":true,"type":"INTEGER"},{"name":"id","ascending":true,"type":"TEXT"}]})");
}
