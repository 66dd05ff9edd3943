/*
 * Checks the text tables as a whole: that English and Czech answer the same keys, that the schema
 * has the expected size, and that lookup, groups and the common base type behave as callers rely
 * on. The broad tests walk the schema by key id, and one of them builds arguments from each key's
 * parameter description, so new keys are covered without being listed here. The remaining tests
 * pick single keys to pin exact path matching, how long a looked-up text stays usable, and the
 * identity of group objects.
 */
#include "text_tables.h"
#include "tovrik/i18n/text_formatter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace tovrik;
using texts_test::lookup;
using texts_test::table;

namespace {

// Arguments for any key, by kind; builders and spans answer recognisable runs.
QVariantMap sampleArguments(const i18n_detail::KeyInfo &key, double n)
{
    // Filled from the schema alone, so the map holds the names the key declares and no others; the
    // lookup refuses missing and unknown names.
    QVariantMap args;
    for (int i = 0; i < key.argCount; ++i) {
        // The parameters of all keys share one array. A key owns argCount entries starting at
        // argOffset, so with offset 10 and count 2 it reads entries 10 and 11.
        const i18n_detail::ArgInfo &config = i18n_detail::textSchema().args[key.argOffset + i];
        const QString name = QString::fromLatin1(config.name);
        switch (config.kind) {
        case i18n_detail::ArgKind::number:
            // Each number parameter gets the same n, so whichever one decides the plural form, n
            // reaches it.
            args[name] = n;
            break;
        case i18n_detail::ArgKind::text:
        case i18n_detail::ArgKind::value:
            args[name] = QStringLiteral("X");
            break;
        case i18n_detail::ArgKind::builder:
            // The lambda is wrapped in RunBuilder before it goes into the QVariant, which stores
            // the exact type it is given; a bare lambda would be stored under its own type.
            args[name] = QVariant::fromValue(RunBuilder([](const QString &t) { return TextRun{"[" + t + "]"}; }));
            break;
        case i18n_detail::ArgKind::numberBuilder:
            args[name] = QVariant::fromValue(NumberRunBuilder([](double v) { return TextRun{QString::number(v)}; }));
            break;
        case i18n_detail::ArgKind::span:
            args[name] = QVariant::fromValue(TextRun{QStringLiteral("S")});
            break;
        }
    }
    return args;
}

} // namespace

// Both tables answer every key, with the same shape, and no text is empty: plain texts as they
// stand, texts with parameters for numbers that reach every plural form.
TEST(TextTableTest, BothLanguagesHoldEveryKeyWithNonEmptyTexts)
{
    const TranslationsPtr tables[] = {table(AppLocale::en), table(AppLocale::cs)};
    const i18n_detail::TextSchema &schema = i18n_detail::textSchema();
    // Without this an empty schema would pass, since the loop below would not run.
    ASSERT_GT(schema.keyCount, 0u);
    for (std::size_t id = 0; id < schema.keyCount; ++id) {
        const i18n_detail::KeyInfo &key = schema.keys[id];
        const QString path = QString::fromLatin1(key.path);
        const auto english = (*tables[0])[path];
        const auto czech = (*tables[1])[path];
        // Both lookups give optionals that are dereferenced right after, so a missing key has to
        // end the test here.
        ASSERT_TRUE(english && czech) << key.path;
        ASSERT_EQ(english->isFunction(), czech->isFunction()) << key.path;
        for (const auto &value : {*english, *czech}) {
            if (!value.isFunction()) {
                EXPECT_FALSE(value.text().trimmed().isEmpty()) << key.path;
                continue;
            }
            // 0, 1 and 3 reach zero, one and the Czech few where the text has them, and 7 reaches
            // other in both languages.
            for (double n : {0.0, 1.0, 3.0, 7.0}) {
                const QString text = toPlainText(value(sampleArguments(key, n)));
                EXPECT_FALSE(text.trimmed().isEmpty()) << key.path << " n=" << n;
                EXPECT_FALSE(text.contains(u'{')) << key.path << ": a placeholder was left: " << text.toStdString();
            }
        }
    }
}

// The sizes of the key space: a lost or doubled area shows here.
TEST(TextTableTest, KeySpaceHasItsAreas)
{
    const i18n_detail::TextSchema &schema = i18n_detail::textSchema();
    std::map<QString, int> areas;
    int withArguments = 0, plural = 0, rich = 0;
    for (std::size_t id = 0; id < schema.keyCount; ++id) {
        const i18n_detail::KeyInfo &key = schema.keys[id];
        const QString path = QString::fromLatin1(key.path);
        // The part before the first dot names the area: "error.bleScanFailed.title" counts under
        // "error", and "itemsCount", having no dot, under "top level".
        areas[path.contains(u'.') ? path.section(u'.', 0, 0) : QStringLiteral("top level")]++;
        // The comparison adds 0 or 1, so a key with several parameters still counts once.
        withArguments += key.argCount > 0;
        plural += key.pluralSlot >= 0;
        rich += key.rich;
    }
    // The areas below add up to this total: 1652 + 222 + 185 + 103 + 26 = 2188. Adding or removing
    // a key therefore means changing both the total and its area.
    EXPECT_EQ(schema.keyCount, 2188u);
    EXPECT_EQ(areas, (std::map<QString, int>{{"top level", 1652}, {"error", 222}, {"screenshot", 185},
                                             {"bulkInsert", 103}, {"importCsv", 26}}));
    EXPECT_EQ(withArguments, 157);
    EXPECT_EQ(plural, 48);
    EXPECT_EQ(rich, 37);
}

TEST(TextTableTest, LookupAnswersExactKeyPathsOnly)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);

    const auto itemsCount = (*en)["itemsCount"];
    ASSERT_TRUE(itemsCount && itemsCount->isFunction());
    EXPECT_EQ(toPlainText((*itemsCount)({{"n", 1}})), "1 item");
    EXPECT_EQ(toPlainText((*itemsCount)({{"n", 0}})), "0 items");
    // A function found in the Czech table applies the Czech rule.
    EXPECT_EQ(lookup(*cs, "itemsCount", {{"n", 3}}), "3 položky");

    EXPECT_EQ((*en)["error.authAccountNotFound.title"]->text(), "Account Not Found");
    EXPECT_EQ((*en)["error.bleScanFailed.title"]->text(), "Scan Failed");
    EXPECT_EQ((*en)["importCsv.columns.name"]->text(), "name");
    EXPECT_EQ((*cs)["importCsv.columns.name"]->text(), "nazev");
    EXPECT_FALSE((*en)["screenshot.homePantry.items.strawberryJam.name"]->text().isEmpty());
    // Names of groups without a text of their own, a wrong first letter, a cut-off name, a
    // trailing dot, a leading blank and the empty path must all miss. Lookup neither trims nor
    // folds case.
    for (const char *notAKey : {"error", "error.bleScanFailed", "importCsv.columns", "bulkInsert", "ItemsCount",
                                "itemsCoun", "itemsCount.", " itemsCount", "screenshot", ""})
        EXPECT_FALSE((*en)[QString::fromLatin1(notAKey)].has_value()) << notAKey;
}

TEST(TextTableTest, LookupFunctionKeepsFormattingAfterItsTableIsGone)
{
    // Declared outside the block so that it outlives the local table pointer. The function it
    // holds must therefore not depend on the caller keeping the table.
    std::optional<TextValue> value;
    {
        const TranslationsPtr cs = table(AppLocale::cs);
        value = (*cs)["expiresIn"];
    }
    EXPECT_EQ(toPlainText((*value)({{"n", 5}})), "Expiruje za 5 dní");
}

TEST(TextTableTest, GroupsAreMadeOnceAndKeptPerTable)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr other = table(AppLocale::en);
    // Addresses are compared, not contents: callers may hold a reference to a group, so a second
    // call must return the same object.
    EXPECT_EQ(&en->bulkInsert(), &en->bulkInsert());
    EXPECT_EQ(&en->bulkInsert().examples().items(), &en->bulkInsert().examples().items());
    EXPECT_EQ(&en->importCsv().columns(), &en->importCsv().columns());
    EXPECT_EQ(&en->error(), &en->error());
    // Both tables are alive at this point, so different addresses prove that two tables of one
    // language do not share their groups.
    EXPECT_NE(&en->bulkInsert(), &other->bulkInsert());
    EXPECT_EQ(en->bulkInsert().steps().selectFile(), "Select File");
    EXPECT_EQ(en->bulkInsert().examples().labels().floor1(), "Floor 1");
    EXPECT_EQ(en->bulkInsert().success().itemsCreated(3), "3 items created");
}

TEST(TextTableTest, CzechTableStandsWhereATableIsExpected)
{
    const TranslationsPtr cs = table(AppLocale::cs);
    // From here the Czech table is used through the common type, so the Czech answers below show
    // that the calls reach the overriding class.
    const Translations &asCommonType = *cs;
    EXPECT_NE(dynamic_cast<const TranslationsCs *>(&asCommonType), nullptr);
    EXPECT_EQ(asCommonType.appLocale(), AppLocale::cs);
    EXPECT_EQ(asCommonType.bulkInsert().title(), "Hromadné vložení");
    EXPECT_EQ(asCommonType.importCsv().typeValues().tag(), "stitek");
    // A keyword as key name takes a trailing underscore.
    EXPECT_EQ(table(AppLocale::en)->delete_(), "Delete");
}
