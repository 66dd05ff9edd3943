/*
 * Runs raw bytes through ParseImportFile and checks the ImportState or the error that comes out:
 * one Czech table in six encodings, random byte mixes, an oversized and a cut-off file, and the
 * tables that ImportExamples builds. The tests go through parse(), which makes a new use case over
 * the fixture's repository for each call and waits for its answer. What the calls share is the
 * fixture, including the logger whose lines some tests read, so its history has to be cleared
 * between runs that expect different lines. Where valid rows are counted, the parsed state first
 * passes through validated().
 */
#include "tovrik/application/use_cases/import/import_examples.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/application/use_cases/import/parse_import_file.h"
#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/infrastructure/import/import_file_decoder.h"

#include "tovrik/infrastructure/import/encoded_text.h"
#include "tovrik/infrastructure/import/import_fixture.h"

#include "foundation/seeded_random_source.h"

using namespace testsupport;

namespace {

class ParseImportFileTest : public ImportFixture {
protected:
    // Waits for the task and hands back either side, so a test has to establish isRight() before
    // it takes right(). The file name is fixed because the log line "polozky.csv (items)" is
    // checked for it.
    foundation::Either<RepositoryErrorPtr, ImportState> parse(const QByteArray &bytes, ImportType type = ImportType::items)
    {
        return await(ParseImportFile(importRepository, useCaseLogger()).call(bytes, QStringLiteral("polozky.csv"), type).run());
    }
};

// The fields hold no comma, quote or line break of their own, so a test can swap the delimiter by
// plain replacement without having to quote anything. The Czech headers must land in the usual
// fields: nazev in name, stitky in tagNames, popis in description. Empty cells stand in the middle
// of rows to show that later columns do not shift.
const QString kCzechItems = QStringLiteral("nazev;kod;lokace;mnozstvi;stitky;popis\n"
                                           "Šroubovák Ž;ŠR-1;Dílna;2;Ťuk;Žluťoučký kůň\n"
                                           "Ťukadlo;;Kuchyň;;;Šťovík\n"
                                           "Žehlička;ŽE-3;Sklep;1;;Ťava a Šnek\n");

TEST_F(ParseImportFileTest, TheCzechFileReadsAlikeInEveryEncodingDelimiterAndLineEnd)
{
    // The plain UTF-8 reading is checked by hand first, since its rows are the yardstick for all
    // 24 combinations below (6 encodings, 2 delimiters, 2 line ends).
    const auto reference = parse(kCzechItems.toUtf8());
    ASSERT_TRUE(reference.isRight());
    const QList<ImportItemRow> rows = reference.right().itemRows;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, "Šroubovák Ž");
    EXPECT_EQ(rows[0].tagNames, QStringList{"Ťuk"});
    EXPECT_EQ(rows[2].description, QString("Ťava a Šnek"));

    struct Encoding {
        const char *name;
        std::function<QByteArray(const QString &)> encode;
        const char *logged; // the code page named in the log, none for UTF-8
        const char *shown;  // the name the state carries for the preview
    };
    // The two single-byte encodings are the hard pair, as neither has a mark and both accept
    // nearly the same bytes. Š, Ť and Ž tell them apart: Š is 0x8A in Windows-1250 but 0xA9 in
    // ISO-8859-2, so a wrong guess would change the rows. The marks are put on by hand for UTF-16
    // and must not end up in the first header name.
    const QList<Encoding> encodings{
        {"UTF-8", [](const QString &t) { return t.toUtf8(); }, nullptr, "UTF-8"},
        {"UTF-8 with mark", [](const QString &t) { return "\xEF\xBB\xBF" + t.toUtf8(); }, nullptr, "UTF-8"},
        {"UTF-16LE", [](const QString &t) { return "\xFF\xFE" + encoded("UTF-16LE", t); }, "UTF-16LE", "UTF-16LE"},
        {"UTF-16BE", [](const QString &t) { return "\xFE\xFF" + encoded("UTF-16BE", t); }, "UTF-16BE", "UTF-16BE"},
        {"Windows-1250", [](const QString &t) { return encoded("windows-1250", t); }, "windows-1250", "Windows-1250"},
        {"ISO-8859-2", [](const QString &t) { return encoded("ISO-8859-2", t); }, "ISO-8859-2", "ISO-8859-2"},
    };
    for (const Encoding &encoding : encodings) {
        for (const QChar delimiter : {u';', u','}) {
            for (const QString &lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
                QString text = kCzechItems;
                text.replace(u';', delimiter).replace(QStringLiteral("\n"), lineEnd);
                // Without this, a "Not valid UTF-8" line from an earlier combination could satisfy
                // a later check, or break the one that expects no such line.
                logger->clearHistory();
                const auto result = parse(encoding.encode(text));
                const std::string name = std::string(encoding.name) + " '" + QString(delimiter).toStdString() + "' "
                                         + (lineEnd.size() == 2 ? "CRLF" : "LF");
                ASSERT_TRUE(result.isRight()) << name;
                EXPECT_EQ(result.right().itemRows, rows) << name;
                EXPECT_EQ(result.right().encoding, QString(encoding.shown)) << name;
                if (encoding.logged)
                    EXPECT_TRUE(logged(QStringLiteral("ParseImportFile: Not valid UTF-8, detected ") + encoding.logged)) << name;
                else
                    EXPECT_FALSE(logLines().join(u'\n').contains(QLatin1String("Not valid UTF-8"))) << name;
                EXPECT_TRUE(logged(QStringLiteral("ParseImportFile: polozky.csv (items)"))) << name;
            }
        }
    }
}

TEST_F(ParseImportFileTest, RandomBytesGiveRowsOrAFileErrorNeverACrash)
{
    // A fixed seed makes the same 300 inputs on each run, so a failing round can be reproduced.
    foundation::SeededRandomSource source(2024);
    // Pieces that reach every path: marks, delimiters, quotes, line ends, broken and valid UTF-8.
    const QList<QByteArray> pieces{"name", "type", "nazev", ",", ";", "\"", "\n", "\r\n", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF",
                                   QByteArray("\x00", 1), "\xC3", "\xA9", "\xC5\xA0", "\x8A", "0x1F", "007", "1e3", " ", "tag"};
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        // The length counts pieces, not bytes, and may be 0, so an empty file can be among the
        // inputs.
        const int length = int(source.uniform(80));
        for (int i = 0; i < length; ++i) {
            // About one step in three adds an arbitrary byte; the others add a known piece,
            // because purely random bytes would seldom form a header or a quoted field.
            if (source.uniform(3) == 0) {
                bytes.append(char(source.uniform(256)));
            } else {
                bytes.append(pieces.at(int(source.uniform(uint32_t(pieces.size())))));
            }
        }
        for (const ImportType type : {ImportType::items, ImportType::labels}) {
            const auto result = parse(bytes, type);
            if (result.isRight()) {
                const ImportState &state = result.right();
                // Whatever was read, the count must agree with the row list of the requested type.
                EXPECT_EQ(state.rowCount, type == ImportType::items ? state.itemRows.size() : state.labelRows.size());
            } else {
                // A failure must carry an actual error object, not a null pointer.
                EXPECT_TRUE(result.left());
            }
        }
    }
}

TEST_F(ParseImportFileTest, FileErrorsAreAnsweredNotThrown)
{
    // One byte over the limit, the smallest size that has to be refused.
    const auto oversized = parse(QByteArray(ImportFileDecoder::kMaxFileBytes + 1, 'a'));
    ASSERT_TRUE(oversized.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileTooLargeError>(oversized.left()));
    // After the big-endian mark come 00 6E, which is "n", and a lone 00, half a UTF-16 unit. The
    // literal macro takes its length from the array, so the zero bytes stay in; a plain C string
    // would end at the first one.
    const auto brokenUtf16 = parse(QByteArrayLiteral("\xFE\xFF\x00n\x00"));
    ASSERT_TRUE(brokenUtf16.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileParseError>(brokenUtf16.left()));
}

TEST_F(ParseImportFileTest, TheSavedExamplesReadBackInBothLanguages)
{
    for (const AppLocale locale : AppLocale::values()) {
        const auto texts = await(locale.build());
        const QString labelsText = ImportExamples::csvText(ImportExamples::labels(*texts));
        // Four line breaks separate a header and four rows, so the text has no line break at its
        // end.
        EXPECT_EQ(labelsText.count(u'\n'), 4);
        const auto labels = parse(labelsText.toUtf8(), ImportType::labels);
        ASSERT_TRUE(labels.isRight()) << locale.name().toStdString();
        // Parents are looked up in validation, so resolvedParent below can be read only from the
        // judged state.
        const ImportState judged = validated(labels.right());
        EXPECT_EQ(judged.validCount(), 4) << locale.name().toStdString();
        EXPECT_EQ(judged.labelRows[1].resolvedParent->name, texts->bulkInsert().examples().labels().buildingA());

        const QString itemsText = ImportExamples::csvText(ImportExamples::items(*texts));
        EXPECT_EQ(itemsText.count(u'\n'), 2);
        const auto items = parse(itemsText.toUtf8());
        ASSERT_TRUE(items.isRight()) << locale.name().toStdString();
        const QList<ImportItemRow> &rows = items.right().itemRows;
        ASSERT_EQ(rows.size(), 2);
        // Both tags sit in one quoted cell, "Fragile,High Value" in English; the comma inside the
        // quotes must split tags and not columns.
        EXPECT_EQ(rows[0].tagNames, (QStringList{texts->bulkInsert().examples().labels().fragile(),
                                                 texts->bulkInsert().examples().items().highValue()}));
        EXPECT_EQ(rows[0].quantity, 5);
        EXPECT_EQ(rows[0].description, texts->bulkInsert().examples().items().companyLaptops());
        EXPECT_EQ(rows[1].code, QString("CHR-002"));
        for (const ImportItemRow &row : rows)
            EXPECT_TRUE(row.errors.isEmpty());
    }
    // Section 1 is the line after the header. Only the tags cell is quoted, as it alone contains
    // the delimiter.
    EXPECT_EQ(ImportExamples::csvText(ImportExamples::items(*AppLocale(AppLocale::en).buildSync())).section(u'\n', 1, 1),
              "Laptop Dell XPS 15,LAP-001,Room 101,Electronics,5,\"Fragile,High Value\",Company laptops");
}

} // namespace
