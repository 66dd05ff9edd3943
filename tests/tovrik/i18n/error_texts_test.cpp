/*
 * Checks error messages in English and Czech, taking the kinds from the text schema and not from a
 * list, so a new kind is covered as soon as its title key exists. The keys of a kind are built
 * from its name and read through a helper that gives an empty string for anything that is not
 * plain text. Other tests go through the accessors to check identity, equality by content and the
 * values put into import messages.
 */
#include "text_tables.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace tovrik;
using texts_test::lookup;
using texts_test::table;

namespace {

// The error kinds, from the keys error.<kind>.title.
QStringList errorKinds()
{
    QStringList kinds;
    const i18n_detail::TextSchema &schema = i18n_detail::textSchema();
    // Anchored at both ends, and \w does not match a dot, so keys nested deeper are left out;
    // "error.bleScanFailed.title" yields bleScanFailed.
    static const QRegularExpression title(QStringLiteral("^error\\.(\\w+)\\.title$"));
    for (std::size_t id = 0; id < schema.keyCount; ++id) {
        const auto match = title.match(QString::fromLatin1(schema.keys[id].path));
        if (match.hasMatch())
            kinds << match.captured(1);
    }
    return kinds;
}

QString text(const Translations &t, const QString &key)
{
    const auto value = t[key];
    // A missing key and a text that needs arguments both end as an empty string, which the first
    // test treats as a failure.
    return value && !value->isFunction() ? value->text() : QString();
}

} // namespace

TEST(ErrorTextsTest, EveryKindHasItsOwnTitleAndDescriptionInEachLanguage)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    const QStringList kinds = errorKinds();
    // Adding or removing an error kind changes this number, and with it the count of copies in the
    // next test.
    EXPECT_EQ(kinds.size(), 111);
    // One set per language, indexed by the order of the loop below: 0 for English, 1 for Czech.
    QSet<QPair<QString, QString>> seen[2];
    for (const QString &kind : kinds) {
        const QString titleKey = "error." + kind + ".title";
        const QString descriptionKey = "error." + kind + ".description";
        int language = 0;
        for (const TranslationsPtr &t : {en, cs}) {
            const QPair<QString, QString> texts{text(*t, titleKey), text(*t, descriptionKey)};
            EXPECT_FALSE(texts.first.isEmpty() || texts.second.isEmpty()) << kind.toStdString();
            // No two kinds render equal messages.
            EXPECT_FALSE(seen[language].contains(texts)) << kind.toStdString();
            seen[language++].insert(texts);
        }
        EXPECT_NE(text(*en, titleKey), text(*cs, titleKey)) << kind.toStdString();
        EXPECT_NE(text(*en, descriptionKey), text(*cs, descriptionKey)) << kind.toStdString();
    }
}

TEST(ErrorTextsTest, FlatCopiesRepeatTheirMembersExceptTheTransferKinds)
{
    const TranslationsPtr tables[] = {table(AppLocale::en), table(AppLocale::cs)};
    const QSet<QString> withoutCopies{"orgCannotTransferToSelf", "orgNotOwner", "orgTransferFailed"};
    int copies = 0;
    for (const QString &kind : errorKinds()) {
        // bleScanFailed becomes errorBleScanFailed, to which Title or Description is added.
        const QString flat = "error" + kind.left(1).toUpper() + kind.mid(1);
        for (const char *part : {"Title", "Description"}) {
            const QString flatKey = flat + QLatin1StringView(part);
            const QString memberKey = "error." + kind + "." + QString::fromLatin1(part).toLower();
            if (withoutCopies.contains(kind)) {
                // A transfer kind must not have a flat key; this is looked up in the English table
                // alone.
                EXPECT_FALSE(tables[0]->operator[](flatKey).has_value()) << flatKey.toStdString();
                continue;
            }
            ++copies;
            // Two missing texts would compare equal here, as both read as empty; the first test
            // rules this out for the member side.
            for (const TranslationsPtr &t : tables)
                EXPECT_EQ(text(*t, flatKey), text(*t, memberKey)) << flatKey.toStdString();
        }
    }
    // 111 kinds less the 3 without copies, times 2 parts: 108 * 2 = 216.
    EXPECT_EQ(copies, 216);
    EXPECT_EQ(tables[0]->errorRepositoryDatabaseErrorTitle(), "Database Error");
}

TEST(ErrorTextsTest, MembersAreKeptPerGroupAndRenderTheirTablesLanguage)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    const TranslationsErrorMember &scan = en->error().bleScanFailed();
    // Same address on a second call: the member is kept and not built anew, so the reference can
    // be used while en holds the table.
    EXPECT_EQ(&scan, &en->error().bleScanFailed());
    EXPECT_EQ(&scan.root(), en.get());
    const ErrorMessage &message = scan;
    EXPECT_EQ(message.title(), "Scan Failed");
    EXPECT_EQ(message.description(), "Failed to scan for printers. Please try again.");

    const TranslationsErrorMember &czechScan = cs->error().bleScanFailed();
    EXPECT_NE(&czechScan, &scan);
    EXPECT_NE(czechScan.title(), scan.title());
    EXPECT_FALSE(czechScan == scan);
    // A different type with the same two texts is equal, so equality goes by title and description
    // and not by identity or type.
    EXPECT_TRUE(scan == (DynamicErrorMessage{"Scan Failed", "Failed to scan for printers. Please try again."}));

    // Shared titles, different descriptions: never equal messages.
    EXPECT_EQ(en->error().permissionDenied().title(), en->error().authOrgAccessPermission().title());
    EXPECT_FALSE(en->error().permissionDenied() == en->error().authOrgAccessPermission());
    EXPECT_FALSE(en->error().deleteFailed() == en->error().labelDeleteFailed());
    EXPECT_EQ(en->error().authOrganizationNotFound().description(), "Requested organization doesn't exist");
    EXPECT_EQ(en->error().repositoryOrgNotFound().description(), "Requested organization doesn't exist in database");
    EXPECT_EQ(cs->error().repositoryDatabaseError().title(), "Chyba databáze");
}

TEST(ErrorTextsTest, ImportFileErrorsPutTheirValuesIn)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    EXPECT_EQ(en->errorImportMissingColumnsTitle("name"), "Missing columns: name");
    EXPECT_EQ(en->errorImportMissingColumnsDescription("type, name"), "The CSV file is missing required columns: type, name");
    EXPECT_EQ(cs->errorImportMissingColumnsTitle("type, name"), "Chybějící sloupce: type, name");
    // 2500 is written without a thousands separator, in Czech too.
    EXPECT_EQ(en->errorImportTooManyRowsTitle(2500), "Too many rows (2500)");
    EXPECT_EQ(en->errorImportTooManyRowsDescription(2500, 2000), "The CSV file has 2500 rows but maximum allowed is 2000.");
    EXPECT_EQ(cs->errorImportTooManyRowsTitle(2500), "Příliš mnoho řádků (2500)");
    EXPECT_EQ(cs->errorImportTooManyRowsDescription(2500, 2000), "CSV soubor má 2500 řádků, ale maximum je 2000.");
    EXPECT_EQ(lookup(*cs, "errorImportTooManyRowsDescription", {{"count", 2500}, {"max", 2000}}),
              cs->errorImportTooManyRowsDescription(2500, 2000));
    for (const TranslationsPtr &t : {en, cs})
        EXPECT_EQ(t->errorImportUnknownColumnsTitle("x"), t->importCsv().errors().unknownColumns("x"));
    EXPECT_EQ(en->errorTitle(), "Error");
    EXPECT_EQ(en->errorText(), en->errorTitle());
    EXPECT_EQ(cs->errorText(), cs->errorTitle());
}
