/*
 * Checks the CSV export from a single cell up to the finished zip archive. One sample register,
 * built by sample(), is exported and compared with literal file contents, then read back through
 * an independent CSV reader and compared with the source values; a reduced copy covers the empty
 * case. Cells that look like formulas gain a leading apostrophe on export, and unprotectedCell
 * from the import side has to take it off again. The expected times hold when the local zone is
 * Prague's.
 */
#include "archive_reading.h"

#include "tovrik/infrastructure/export/csv_export_service.h"
#include "tovrik/infrastructure/import/csv_import_parser.h"

#include "support/event_loop.h"

using namespace tovrik;
using foundation::DateTime;
using testsupport::await;

namespace {

// Stored in UTC: written on the device's clock (Prague, an hour ahead in winter, two in summer).
const DateTime kCreated = DateTime::fromUtcParts(2026, 1, 1, 8);

// The values are picked to stress the writer. The first item has a comma in its name, a
// formula-like barcode, and quotes with a line break in its description; the second has a
// semicolon and many unset fields. The organization mixes a UTC time with a local one: 03:04:05
// UTC is written as 04:04:05, while local 10:00 stays 10:00. Changing anything here means changing
// the literal texts in the byte-for-byte test.
ExportData sample()
{
    ChangeData data;
    // The expected changelog text lists name before count, so the order of insertion matters.
    data.insert("name", ChangeValue{.oldValue = std::nullopt, .newValue = QString("Šroub, M8")});
    data.insert("count", ChangeValue{.oldValue = std::nullopt, .newValue = QString("3")});
    // Serves both as the second item and as the base of the first, which copyWith makes by
    // replacing the listed fields. The organization and both timestamps carry over.
    const Item plain{.id = "i2", .name = "Kladivo; velké", .count = 1, .instancesType = ItemInstancesType::independent,
                     .itemId = "K-2", .description = std::nullopt, .expirationDate = std::nullopt, .lastCheckinDatetime = std::nullopt,
                     .locationId = std::nullopt, .typeId = std::nullopt, .lastModifiedByUserId = std::nullopt,
                     .lastPrintedAt = std::nullopt, .lastPrintedCount = std::nullopt, .lastPrintedByUserId = std::nullopt,
                     .organizationId = "org-1", .createdAt = kCreated, .updatedAt = kCreated};
    return ExportData{
        .organizations = {Organization{.id = "org-1", .name = "Dílna, s.r.o.", .slug = std::nullopt, .logo = std::nullopt,
                                       .metadata = std::nullopt, .isDefault = true, .doesVerification = false,
                                       .createdAt = DateTime::fromUtcParts(2026, 1, 2, 3, 4, 5),
                                       .updatedAt = DateTime::fromLocalParts(2026, 1, 2, 10)}},
        .items = {plain.copyWith({.id = QString("i1"), .name = QString("Šroub, M8"), .count = 3,
                                  .instancesType = ItemInstancesType::shared, .itemId = QString("=1+1"),
                                  .description = QString("Řekl \"ahoj\"\nDalší řádek"),
                                  .expirationDate = DateTime::fromUtcParts(2026, 5, 1), .locationId = QString("loc")}),
                  plain},
        .labels = {Label{.id = "loc", .type = LabelType::location, .iconCode = 58488, .iconBackgroundColor = "#FF42AF8B",
                         .name = "Sklad", .parentId = std::nullopt, .organizationId = "org-1", .createdAt = kCreated, .updatedAt = kCreated},
                   Label{.id = "tag", .type = LabelType::tag, .iconCode = 57582, .iconBackgroundColor = "#ff30d560",
                         .name = "Křehké", .parentId = QString("loc"), .organizationId = "org-1", .createdAt = kCreated,
                         .updatedAt = kCreated}},
        .itemLabels = {ItemLabel{.id = "l1", .itemId = "i1", .labelId = "tag", .organizationId = "org-1", .createdAt = kCreated,
                                 .updatedAt = kCreated}},
        .members = {MemberUser{.id = "m1", .organizationId = "org-1", .userId = "u1", .role = MemberRole::owner, .createdAt = kCreated,
                               .name = QString("Anna Nováková"), .email = QString("anna@example.cz"), .emailVerified = true,
                               .image = std::nullopt}},
        .changelogs = {Changelog{.id = "c1", .data = data, .elementType = ChangelogElementType::item, .elementId = "i1",
                                 .type = ChangelogType::data, .modificationType = ChangelogModificationType::create,
                                 .userId = QString("u1"), .userName = QString("Anna"), .organizationId = "org-1",
                                 .createdAt = kCreated, .updatedAt = kCreated}},
        .exportedAt = DateTime::fromLocalParts(2026, 3, 10, 12),
    };
}

// Compared as a list, so the order of the entries in the archive is checked along with their
// names.
const QStringList kEntries{"organizations.csv", "items.csv",     "labels.csv",  "item_labels.csv",
                           "members.csv",       "changelog.csv", "metadata.csv"};

} // namespace

TEST(CsvWriterTest, QuotesOnlyWhatMustBeQuoted)
{
    const CsvWriter writer;
    // Pairs of a value and its written cell. Quotes are needed for a comma, a quote, a line feed
    // or a carriage return, but not for a semicolon or spaces. The apostrophe depends on the first
    // character alone: "=1+1" gets one and "a=b" does not. It is added before quoting, so a
    // carriage return followed by x becomes an apostrophe, the return and x, all inside quotes.
    const QList<std::pair<QString, QString>> cases{
        {"plain", "plain"},         {"a,b", "\"a,b\""},         {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"l1\nl2", "\"l1\nl2\""},   {"cr\r", "\"cr\r\""},       {"semi;colon", "semi;colon"},
        {"", ""},                   {" spaced ", " spaced "},   {"a=b", "a=b"},
        // Cells a spreadsheet would run as formulas are written as text.
        {"=1+1", "'=1+1"},          {"+420 123", "'+420 123"},  {"-3", "'-3"},
        {"@SUM(A1)", "'@SUM(A1)"},  {"\tx", "'\tx"},            {"\rx", "\"'\rx\""},
        {"=HYPERLINK(\"http://example.org\",\"klik\")", "\"'=HYPERLINK(\"\"http://example.org\"\",\"\"klik\"\")\""},
    };
    for (const auto &[value, written] : cases) {
        // The streamed value names the failing case, since all of them share this loop.
        EXPECT_EQ(writer.field(value), written) << value.toStdString();
        // The import reads each back to the text written.
        const QList<QStringList> read = testsupport::readRfc4180(writer.convert({{value}}).toUtf8());
        // value(0) gives an empty result where a row or field is missing, so a bad parse shows up
        // as a mismatch and not as an index out of range. Values that got no apostrophe must pass
        // through unprotectedCell unchanged.
        EXPECT_EQ(unprotectedCell(read.value(0).value(0)), value) << value.toStdString();
    }
    // No CRLF follows the last record. readRfc4180 would turn one into an extra row.
    EXPECT_EQ(writer.convert({{"a", "b"}, {"c", "d"}}), "a,b\r\nc,d");
}

TEST(CsvExportServiceTest, TheArchiveHoldsTheSevenFilesByteForByte)
{
    // The temporary service lives until the end of this statement, and await delivers the result
    // within it.
    const QByteArray bytes = await(CsvExportService().exportToZip(sample()));
    const testsupport::UnzippedArchive archive(bytes);
    EXPECT_TRUE(archive.intact());
    EXPECT_EQ(archive.names(), kEntries);
    for (const QString &line : archive.details()) {
        EXPECT_TRUE(line.contains(QLatin1String(" def"))) << line.toStdString(); // Deflate
        EXPECT_TRUE(line.contains(QLatin1String("26-Mar-10 12:00"))) << line.toStdString(); // the export's time
    }
    // Without this count the loop above would pass on an empty listing, having checked nothing.
    EXPECT_EQ(archive.details().size(), 7);

    // Unset values become empty cells, and times appear on the local clock: the expiration date,
    // midnight UTC on 1 May, is written as 02:00:00, while January's 08:00 UTC becomes 09:00:00.
    // Records are parted by CRLF, but the line feed inside the quoted description stays a plain
    // one. Label colours keep the letter case they came with.
    const QList<std::pair<QString, QByteArray>> expected{
        {"organizations.csv", "ID,Name,Slug,Is Default,Does Verification,Created At,Updated At\r\n"
                              "org-1,\"Dílna, s.r.o.\",,true,false,2026-01-02 04:04:05,2026-01-02 10:00:00"},
        {"items.csv", "ID,Name,Item ID (Barcode),Count,Instances Type,Description,Expiration Date,Last Check-in,Location ID,Type ID,"
                      "Organization ID,Created At,Updated At\r\n"
                      "i1,\"Šroub, M8\",'=1+1,3,shared,\"Řekl \"\"ahoj\"\"\nDalší řádek\",2026-05-01 02:00:00,,loc,,org-1,"
                      "2026-01-01 09:00:00,2026-01-01 09:00:00\r\n"
                      "i2,Kladivo; velké,K-2,1,independent,,,,,,org-1,2026-01-01 09:00:00,2026-01-01 09:00:00"},
        {"labels.csv", "ID,Name,Type,Parent ID,Icon Code,Icon Background Color,Organization ID,Created At,Updated At\r\n"
                       "loc,Sklad,location,,58488,#FF42AF8B,org-1,2026-01-01 09:00:00,2026-01-01 09:00:00\r\n"
                       "tag,Křehké,tag,loc,57582,#ff30d560,org-1,2026-01-01 09:00:00,2026-01-01 09:00:00"},
        {"item_labels.csv", "ID,Item ID,Label ID,Organization ID,Created At,Updated At\r\n"
                            "l1,i1,tag,org-1,2026-01-01 09:00:00,2026-01-01 09:00:00"},
        {"members.csv", "ID,User ID,Organization ID,Role,Name,Email,Email Verified,Created At\r\n"
                        "m1,u1,org-1,owner,Anna Nováková,anna@example.cz,true,2026-01-01 09:00:00"},
        {"changelog.csv", "ID,Element Type,Element ID,Change Type,User ID,User Name,Data (JSON),Organization ID,Created At\r\n"
                          "c1,item,i1,data,u1,Anna,\"name: ChangeValue(oldValue: null, newValue: Šroub, M8); "
                          "count: ChangeValue(oldValue: null, newValue: 3)\",org-1,2026-01-01 09:00:00"},
        {"metadata.csv", "Property,Value\r\nExport Date,2026-03-10 12:00:00\r\nTotal Organizations,1\r\nTotal Items,2\r\n"
                         "Total Labels,2\r\nTotal Item-Label Links,1\r\nTotal Members,1\r\nTotal Changelog Entries,1"},
    };
    for (const auto &[name, content] : expected)
        EXPECT_EQ(archive.entry(name), content) << name.toStdString();
}

TEST(CsvExportServiceTest, EveryFileReadsBackToTheValuesWritten)
{
    const ExportData data = sample();
    const CsvExportService service;
    const testsupport::UnzippedArchive archive(await(service.exportToZip(data)));
    // Equal row lengths show that the separators inside values were quoted: an unquoted comma in a
    // name would add a field to its row.
    for (const QString &name : kEntries) {
        const QList<QStringList> rows = testsupport::readRfc4180(archive.entry(name));
        // Stops the test here, because rows.first() below needs at least one row.
        ASSERT_FALSE(rows.isEmpty()) << name.toStdString();
        for (const QStringList &row : rows)
            EXPECT_EQ(row.size(), rows.first().size()) << name.toStdString();
    }
    const QList<QStringList> items = testsupport::readRfc4180(archive.entry("items.csv"));
    // The header and two items. The fixed indexes below rely on it, hence an assertion that ends
    // the test.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1][1], data.items[0].name);
    // Reading the CSV removes the quoting but not the apostrophe, which is part of the cell's
    // text. Taking it off is a separate step, done by unprotectedCell on the next line.
    EXPECT_EQ(items[1][2], "'=1+1");
    EXPECT_EQ(unprotectedCell(items[1][2]), data.items[0].itemId);
    // Column 5 is the description, whose quotes and line break must survive the trip. The
    // dereference relies on sample() setting it for the first item.
    EXPECT_EQ(items[1][5], *data.items[0].description);
    EXPECT_EQ(items[2][1], data.items[1].name);
    const QList<QStringList> changelog = testsupport::readRfc4180(archive.entry("changelog.csv"));
    // Column 6 holds the change data. It contains commas, so it reads back as one cell just
    // because it was quoted.
    EXPECT_EQ(changelog[1][6], CsvExportService::formatChangelogData(data.changelogs[0].data));
}

TEST(CsvExportServiceTest, AnEmptyRegisterGivesHeadersAndZeroCounts)
{
    ExportData data = sample();
    // Keeps the organization and the export time and leaves the other lists empty. The new value
    // is built in full before it replaces data, so reading from data here is fine.
    data = ExportData{.organizations = data.organizations, .exportedAt = data.exportedAt};
    const testsupport::UnzippedArchive archive(await(CsvExportService().exportToZip(data)));
    EXPECT_EQ(archive.names(), kEntries);
    // CRLF stands between records, so its absence means a header alone. organizations.csv is not
    // in this list because it still has a row, and metadata.csv because it has its property lines.
    for (const QString &name : QStringList{"items.csv", "labels.csv", "item_labels.csv", "members.csv", "changelog.csv"})
        EXPECT_FALSE(archive.entry(name).contains("\r\n")) << name.toStdString();
    // The counts of empty lists are written as 0 and their lines are not left out; organizations
    // still count 1.
    EXPECT_EQ(archive.entry("metadata.csv"), "Property,Value\r\nExport Date,2026-03-10 12:00:00\r\nTotal Organizations,1\r\n"
                                             "Total Items,0\r\nTotal Labels,0\r\nTotal Item-Label Links,0\r\nTotal Members,0\r\n"
                                             "Total Changelog Entries,0");
    EXPECT_EQ(CsvExportService::formatChangelogData({}), "");
}
