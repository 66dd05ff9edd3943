/*
 * Checks the words a CSV import accepts in its header row and type column, and the sentences shown
 * for rejected rows and for counts. A local struct collects the English and Czech words of both
 * text tables into two maps from lower-cased text to canonical name, and the first test looks
 * cells up in them. That test repeats under each display language and also requires the displayed
 * table's own headers to be found. The second test reads finished sentences straight from the two
 * tables and needs no maps.
 */
#include "text_tables.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace tovrik;
using texts_test::table;

namespace {

// The header and type-word maps the CSV import builds from both tables, whatever the display
// language: each text lower-cased, then the canonical names as keys of themselves.
struct ImportWords {
    // Columns and type values are kept apart because "type" and "location" are canonical names in
    // both sets.
    QHash<QString, QString> columns;
    QHash<QString, QString> types;

    explicit ImportWords(const QList<TranslationsPtr> &tables)
    {
        for (const TranslationsPtr &t : tables) {
            const auto &c = t->importCsv().columns();
            add(columns, c.type(), "type");
            add(columns, c.parentName(), "parent_name");
            add(columns, c.name(), "name");
            add(columns, c.code(), "code");
            add(columns, c.location(), "location");
            add(columns, c.tags(), "tags");
            add(columns, c.quantity(), "quantity");
            add(columns, c.description(), "description");
            const auto &v = t->importCsv().typeValues();
            add(types, v.location(), "location");
            add(types, v.type(), "type");
            add(types, v.tag(), "tag");
        }
        // The canonical names go in last. Where a table already supplied the same word, as English
        // does with "name", the insert repeats an existing pair and adds no key.
        for (const char *name : {"type", "parent_name", "name", "code", "location", "tags", "quantity", "description"})
            add(columns, name, name);
        for (const char *name : {"location", "type", "tag"})
            add(types, name, name);
    }

    void add(QHash<QString, QString> &map, const QString &text, const QString &canonical)
    {
        // Blanks are not trimmed here, only from the cell at lookup, so a table text with outer
        // blanks would make a key that no cell can reach.
        const QString key = text.toLower();
        // No text may stand for two different columns or types.
        EXPECT_TRUE(!map.contains(key) || map.value(key) == canonical) << key.toStdString();
        // This runs even after a failed check, because EXPECT does not stop, and the later
        // canonical name then replaces the earlier one.
        map.insert(key, canonical);
    }

    // A cell such as " Nazev " becomes "nazev" and gives "name". An unknown cell gives a null
    // QString, which compares equal to "", so no separate found flag is needed.
    QString column(const QString &cell) const { return columns.value(cell.toLower().trimmed()); }
    QString type(const QString &cell) const { return types.value(cell.toLower().trimmed()); }
};

} // namespace

TEST(ImportTextsTest, HeaderAndTypeWordsOfBothLanguagesMatchWhateverTheDisplayLanguage)
{
    for (const AppLocale display : AppLocale::values()) {
        const TranslationsPtr shown = table(display);
        const ImportWords words({table(AppLocale::en), table(AppLocale::cs)});
        // Eight canonical names plus eight further spellings from the tables. A new column, or a
        // header text that changes to or from its canonical name, moves this number.
        EXPECT_EQ(words.columns.size(), 16) << display.toString().toStdString();

        for (const char *cell : {"nazev", "NAZEV", " Nazev ", "name", "Name"})
            EXPECT_EQ(words.column(cell), "name") << cell;
        EXPECT_EQ(words.column("Název"), "") << "diacritics are not folded";
        EXPECT_EQ(words.column("nadrazeny"), "parent_name");
        EXPECT_EQ(words.column("MNOZSTVI"), "quantity");
        EXPECT_EQ(words.type("Tag"), "tag");
        EXPECT_EQ(words.type("STITEK"), "tag");
        EXPECT_EQ(words.type(" lokace "), "location");
        EXPECT_EQ(words.type("typ"), "type");
        EXPECT_EQ(words.type("štítek"), "");

        // The display table's own header words are all recognised.
        const auto &c = shown->importCsv().columns();
        for (const QString &header : {c.name(), c.code(), c.location(), c.type(), c.quantity(), c.tags(),
                                      c.description(), c.parentName()})
            EXPECT_FALSE(words.column(header).isEmpty()) << header.toStdString();
    }
}

TEST(ImportTextsTest, RowErrorsAndCountsReadAsQuoted)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    // Takes the table as a parameter so that the list of valid words is in the same language as
    // the sentence around it.
    const auto validTypes = [](const Translations &t) {
        const auto &v = t.importCsv().typeValues();
        return QStringList{v.location(), v.type(), v.tag()}.join(", ");
    };
    EXPECT_EQ(en->importCsv().errors().invalidTypeWithHint("(empty)", validTypes(*en)),
              "Invalid type: '(empty)'. Valid values: location, type, tag");
    // The rejected value is quoted as passed, so "(empty)" stays English inside the Czech
    // sentence.
    EXPECT_EQ(cs->importCsv().errors().invalidTypeWithHint("(empty)", validTypes(*cs)),
              "Neplatný typ: '(empty)'. Platné hodnoty: lokace, typ, stitek");
    EXPECT_EQ(cs->importCsv().errors().duplicateCode("A-1"), "Kód položky 'A-1' již existuje");
    EXPECT_EQ(en->importCsv().errors().nameRequired(), "Name is required");
    // Both languages agree with the count.
    EXPECT_EQ(en->bulkInsert().rowsFound(1), "1 row found");
    EXPECT_EQ(cs->bulkInsert().rowsFound(1), "Nalezen 1 řádek");
    EXPECT_EQ(en->bulkInsert().importFailed("Parse Error"), "Import failed: Parse Error");
    EXPECT_EQ(en->bulkInsert().examples().items().laptop(), "Laptop Dell XPS 15");
    EXPECT_EQ(cs->bulkInsert().examples().items().laptop(), "Notebook Dell XPS 15");
}
