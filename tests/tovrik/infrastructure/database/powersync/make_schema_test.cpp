/*
 * Pins the schema in both modes, first as exact JSON text against stored files, then by the rules
 * that matter when the mode changes: which copy owns the plain view name, and which tables stay
 * the same.
 */
#include "tovrik/infrastructure/database/powersync/make_schema.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::string golden(const char *name)
{
    // GOLDEN_DIR comes from the build as a string literal and is joined to "/" by the compiler. If
    // the file can't be opened, the text is empty and the comparison fails as well.
    QFile file(QStringLiteral(GOLDEN_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// Points at an entry of the schema's table list, so the schema must outlive the result. An unknown
// name gives null, which the callers below don't expect.
const replivo::Table *table(const replivo::Schema &schema, const char *name)
{
    for (const auto &t : schema.tables()) {
        if (t.name() == QLatin1String(name))
            return &t;
    }
    return nullptr;
}

} // namespace

// The JSON handed to the extension, key order and table order included, for both modes.
TEST(MakeSchema, JsonOfBothModesMatchesTheGoldenFiles)
{
    // dump(2) indents by two spaces and ends without a newline; the golden files have one.
    EXPECT_EQ(tovrik::makeSchema(true).toJson().dump(2) + "\n", golden("schema_synced.json"));
    EXPECT_EQ(tovrik::makeSchema(false).toJson().dump(2) + "\n", golden("schema_local_only.json"));
}

TEST(MakeSchema, ModesSwapTheViewsOfTheUserDataCopiesOnly)
{
    for (bool synced : {true, false}) {
        const replivo::Schema schema = tovrik::makeSchema(synced);
        EXPECT_NO_THROW(schema.validate());
        EXPECT_EQ(schema.tables().size(), 16);
        EXPECT_EQ(*table(schema, "items")->viewName(), synced ? "items" : "inactive_synced_items");
        EXPECT_EQ(*table(schema, "local_items")->viewName(), synced ? "inactive_local_items" : "items");
        EXPECT_TRUE(table(schema, "local_items")->localOnly());
        // Rows pass from one copy to the other when the mode is switched, so a column in just one
        // of them would have no counterpart.
        EXPECT_EQ(table(schema, "local_changelog")->columns(), table(schema, "changelog")->columns());
        // These have no second copy to swap with, so they carry no view name of their own in
        // either mode.
        for (const char *name : {"label_hierarchy", "organization", "user", "session", "member", "invitation"})
            EXPECT_FALSE(table(schema, name)->viewName().has_value()) << name;
        EXPECT_TRUE(table(schema, "label_hierarchy")->localOnly());
    }
}
