/*
 * Drives the CSV reading from raw text up to finished import rows. parseCsv splits text into rows
 * of cells and notes a quote left open, while ImportFileParser maps headers to columns and turns
 * cells into item or label rows, or returns an error in place of a state. The word tables load
 * asynchronously once for the suite and are shared by the parsers built here. The helpers items,
 * itemsError and labelsError unwrap one side of the result and record a failure when the other
 * side came back. Log lines are checked through the logger's own history, so a test sees just what
 * its own logger recorded.
 */
#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/import/import_file_parser.h"
#include "tovrik/infrastructure/import/import_repository_impl.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// Fixes the element type inside nested braces, where two bare string literals could also match a
// constructor taking a pair of iterators.
QString T(const QString &text) { return text; }

// Comparing rows as text makes a failed expectation readable: {{a, b}, {c}} becomes "[a | b] [c]".
// No rows give an empty string while a row with one empty cell gives "[]", so the two stay
// distinct.
QString describe(const QList<CsvRow> &rows)
{
    QStringList lines;
    for (const CsvRow &row : rows)
        lines.append(u'[' + row.join(QStringLiteral(" | ")) + u']');
    return lines.join(u' ');
}

// The members are built anew for each test, so log history from one test cannot satisfy logged()
// in another. Only `words` outlives a test.
class CsvReadingTest : public ::testing::Test {
protected:
    // Must finish before the first fixture is built, since the member `parser` takes `words` in
    // its initialiser.
    static void SetUpTestSuite() { words = testsupport::await(loadImportWords()); }
    static void TearDownTestSuite() { words.reset(); }

    // Has to stay above `parser`, because members are initialised in the order of their
    // declaration and the parser receives this logger.
    foundation::LoggerPtr logger = [] {
        foundation::LoggerSettings settings;
        settings.useConsoleLogs = false;
        return std::make_shared<foundation::Logger>(settings);
    }();
    ImportFileParser parser{words, logger};

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // parse the caller therefore carries on with a default state.
    ImportState items(const QString &text)
    {
        const auto result = parser.parseItemsFile(text, QStringLiteral("items.csv"));
        EXPECT_TRUE(result.isRight()) << (result.isLeft() ? result.left()->toString().toStdString() : "");
        return result.isRight() ? result.right() : ImportState();
    }
    // Null stands for a parse that unexpectedly succeeded. The callers' dynamic_pointer_cast of
    // null is null again, so their own check fails as well.
    RepositoryErrorPtr itemsError(const QString &text, const ImportFileParser &with)
    {
        const auto result = with.parseItemsFile(text, QStringLiteral("items.csv"));
        EXPECT_TRUE(result.isLeft());
        return result.isLeft() ? result.left() : nullptr;
    }
    RepositoryErrorPtr labelsError(const QString &text)
    {
        const auto result = parser.parseLabelsFile(text, QStringLiteral("labels.csv"));
        EXPECT_TRUE(result.isLeft());
        return result.isLeft() ? result.left() : nullptr;
    }
    // Compares the whole message, not a part of it, so a change of wording or of a count in the
    // log breaks the tests that use this.
    bool logged(const QString &message) const
    {
        for (const auto &record : logger->history())
            if (record.message == message)
                return true;
        return false;
    }

    // Static, so its place below `parser` does not matter for initialisation order.
    static inline std::shared_ptr<const CsvImportParser> words;
};

// Replaces %1 in `row` by a number counted from 0: header "name", row "Item %1" and count 2 give
// "name\nItem 0\nItem 1\n". The count leaves out the header, as the row limits do.
QString repeatedRows(const QString &header, const QString &row, int count)
{
    QString text = header + u'\n';
    for (int i = 0; i < count; ++i)
        text += row.arg(i) + u'\n';
    return text;
}

TEST_F(CsvReadingTest, SplitsFieldsAndLinesTheWayTheFormatSays)
{
    // In "a;b,c" the semicolon comes first, so the comma stays inside the second cell. In
    // "\"x,y\";z" the quoted comma wins, the semicolon becomes plain text after the closing quote,
    // and one cell "x,y;z" results. A quote in the middle of an unquoted cell is an ordinary
    // character, and a carriage return stays in the last cell of its line.
    const QList<std::pair<QString, QList<CsvRow>>> cases{
        {"a,b\nc,d", {{T("a"), T("b")}, {T("c"), T("d")}}},
        {"a;b,c\n", {{T("a"), T("b,c")}}},
        // The first of "," and ";" anywhere decides, inside quotes too.
        {"\"x,y\";z", {{T("x,y;z")}}},
        {"abc\ndef", {{T("abc")}, {T("def")}}},
        {"\"a \"\"q\"\" b\",c", {{T("a \"q\" b"), T("c")}}},
        {"\"l1\nl2\",x\n", {{T("l1\nl2"), T("x")}}},
        {"ab\"c,d", {{T("ab\"c"), T("d")}}},
        {"a,b\r\nc,d\r\n", {{T("a"), T("b\r")}, {T("c"), T("d\r")}}},
        {"a\n\nb\n", {{T("a")}, {T("")}, {T("b")}}},
        {"a,\n", {{T("a"), T("")}}},
        {"", {}},
        // Blank lines at the end are not rows, whatever the line ends.
        {"a\nb\n\n\n", {{T("a")}, {T("b")}}},
        {"a\r\nb\r\n\r\n\r\n", {{T("a\r")}, {T("b\r")}}},
        {"a\n \n", {{T("a")}}},
        // Cells keep the text as written, numbers included.
        {"007,1.50,1e3,\"007\", 42 ,0x1F,-3,+5,.5,12345678901234567890,5\r",
         {{T("007"), T("1.50"), T("1e3"), T("007"), T(" 42 "), T("0x1F"), T("-3"), T("+5"), T(".5"), T("12345678901234567890"),
           T("5\r")}}},
    };
    for (const auto &[text, expected] : cases) {
        const CsvReading reading = words->parseCsv(text);
        // Tests that the optional is empty, meaning that each quoted field was closed.
        EXPECT_FALSE(reading.unclosedQuoteLine) << text.toStdString();
        EXPECT_EQ(describe(reading.rows), describe(expected)) << text.toStdString();
    }
}

TEST_F(CsvReadingTest, AQuoteNeverClosedIsAFileErrorNamingItsLine)
{
    const QList<std::pair<QString, int>> cases{
        {"\"abc,def\nghi", 1},
        {"name,code\nHammer,\"K-1\nSaw,K-2\nDrill,K-3\n", 2},
        // A closed quoted field holding line breaks moves the count on.
        {"name,description\nA,\"one\ntwo\"\nB,\"three\n", 4},
    };
    for (const auto &[text, line] : cases) {
        // The same line number must come out of the raw reading and out of the error that the file
        // parser makes of it.
        EXPECT_EQ(words->parseCsv(text).unclosedQuoteLine, std::optional<int>(line)) << text.toStdString();
        const auto error = std::dynamic_pointer_cast<const ImportUnclosedQuoteError>(itemsError(text, parser));
        ASSERT_TRUE(error) << text.toStdString();
        EXPECT_EQ(error->line(), line);
    }
    const auto english = AppLocale(AppLocale::en).buildSync();
    EXPECT_EQ(ImportUnclosedQuoteError(2).errorMessage(*english).title(), "Unclosed quote on line 2");
}

TEST_F(CsvReadingTest, TooShortFilesAndRowLimits)
{
    // Empty text, a header with a line end and a header without one all lack a data row.
    for (const QString &text : {QString(), QStringLiteral("name\n"), QStringLiteral("name")})
        EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileTooShortError>(itemsError(text, parser))) << text.toStdString();

    // 2000 rows is the last count accepted by default, and 2001 is the first refused.
    EXPECT_EQ(items(repeatedRows("name", "Item %1", 2000)).rowCount, 2000);
    const auto tooMany = std::dynamic_pointer_cast<const ImportTooManyRowsError>(itemsError(repeatedRows("name", "Item %1", 2001), parser));
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->count(), 2001);
    EXPECT_EQ(tooMany->max(), 2000);
    const auto english = AppLocale(AppLocale::en).buildSync();
    EXPECT_EQ(tooMany->errorMessage(*english).title(), "Too many rows (2001)");

    // Labels have a limit of their own, 100 rows by default, with the same inclusive boundary.
    EXPECT_TRUE(parser.parseLabelsFile(repeatedRows("type,name", "tag,Tag %1", 100), "l.csv").isRight());
    const auto labels = std::dynamic_pointer_cast<const ImportTooManyRowsError>(labelsError(repeatedRows("type,name", "tag,Tag %1", 101)));
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->max(), 100);

    // The limits are the parser's to set.
    const ImportFileParser wide(words, logger, 5000, 10);
    // 4000 rows would be refused by the default parser and pass here under the limit of 5000.
    EXPECT_TRUE(wide.parseItemsFile(repeatedRows("name", "Item %1", 4000), "i.csv").isRight());
    // A missing column is reported before the row count.
    const auto missing = itemsError(repeatedRows("kod", "K%1", 2001), parser);
    // The text has both faults, no name column and 2001 rows, so the type of the error shows which
    // check comes first.
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportMissingColumnsError>(missing));
}

TEST_F(CsvReadingTest, HeadersMatchEnglishAndCzechNamesWithoutDiacritics)
{
    const ImportState czech = items("Nazev;Kod;Lokace\nKladivo;K-1;Dílna\n");
    ASSERT_EQ(czech.itemRows.size(), 1);
    EXPECT_EQ(czech.itemRows[0].name, "Kladivo");
    EXPECT_EQ(czech.itemRows[0].code, QString("K-1"));
    EXPECT_EQ(czech.itemRows[0].locationName, QString("Dílna"));

    // Headers written with diacritics match too.
    const ImportState accented = items("Název;Kód;Množství;Štítky\nKladivo;K-2;3;ruční\n");
    EXPECT_EQ(accented.itemRows[0].name, "Kladivo");
    EXPECT_EQ(accented.itemRows[0].code, QString("K-2"));
    EXPECT_EQ(accented.itemRows[0].quantity, 3);
    EXPECT_EQ(accented.itemRows[0].tagNames, QStringList{"ruční"});

    // "Jméno" is not among the accepted headers for the name column. The error lists the column by
    // its English key, not by anything found in the file.
    const auto missingName = std::dynamic_pointer_cast<const ImportMissingColumnsError>(itemsError("Jméno;Kod\nKladivo;1\n", parser));
    ASSERT_TRUE(missingName);
    EXPECT_EQ(missingName->columns(), QStringList{"name"});
    EXPECT_EQ(missingName->errorMessage(*AppLocale(AppLocale::en).buildSync()).title(), "Missing columns: name");

    // A tab-separated file says so rather than naming a missing column.
    for (const QString &text : {QStringLiteral("name\tcode\nHammer\tK-1\n"), QStringLiteral("name\ttags\nHammer\ta,b\n")}) {
        // The second text has a comma in its data, so the comma becomes the delimiter and
        // "name\ttags" stays a single header cell. The tab must still be recognised.
        EXPECT_TRUE(std::dynamic_pointer_cast<const ImportTabSeparatedError>(itemsError(text, parser))) << text.toStdString();
        // Works on a copy because replace edits in place. The first text gets a type column this
        // way, and the second, having no "code", is parsed unchanged.
        EXPECT_TRUE(std::dynamic_pointer_cast<const ImportTabSeparatedError>(labelsError(QString(text).replace("code", "type"))));
    }

    const auto noType = std::dynamic_pointer_cast<const ImportMissingColumnsError>(labelsError("name\nKitchen\n"));
    ASSERT_TRUE(noType);
    EXPECT_EQ(noType->columns(), QStringList{"type"});
    const auto neither = std::dynamic_pointer_cast<const ImportMissingColumnsError>(labelsError("parent_name\nHome\n"));
    ASSERT_TRUE(neither);
    // Missing columns come in a fixed order, type before name.
    EXPECT_EQ(neither->columns(), (QStringList{"type", "name"}));

    // The later of two cells naming one column supplies it.
    const ImportState twice = items(" NAME ,nazev,Colour,Extra\nfirst,second,red,x\n");
    // " NAME " and "nazev" both mean the name column once case and outer spaces are ignored.
    EXPECT_EQ(twice.itemRows[0].name, "second");
    // Unknown headers do not fail the import; they are logged as they were written.
    EXPECT_TRUE(logged("ImportFileParser.parseItemsFile: Unknown columns: [Colour, Extra]"));
    EXPECT_TRUE(logged("ImportFileParser.parseItemsFile: Parsed 1 rows"));
}

TEST_F(CsvReadingTest, CellValuesOfItemRowsKeepWhatWasWritten)
{
    // Rows may have fewer cells than the header. "C,,-3" has no tags or description cell, and the
    // missing ones read as empty.
    const ImportState state = items("name,code,quantity,tags,description\n"
                                    "007,00042,5,\"a, ,b,\",  1e3  \n"
                                    "B,\"00042\",0,,\n"
                                    "C,,-3\n"
                                    "D,,abc\n"
                                    "E,,2.0\n"
                                    "F,, \n"
                                    "\n"
                                    "H,0x10,0x10\n"
                                    "I,1.50,2.5\n"
                                    "J,'=SUM(A1),3.00,'@x,'-2\n"
                                    "K,'abc,+4,,'+'\n");
    const QList<ImportItemRow> &rows = state.itemRows;
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[0].name, "007");
    EXPECT_EQ(rows[0].code, QString("00042"));
    EXPECT_EQ(rows[1].code, QString("00042"));
    // The quoted cell "a, ,b," is split at its commas, the pieces are trimmed and the blank ones
    // dropped, which leaves a and b.
    EXPECT_EQ(rows[0].tagNames, (QStringList{"a", "b"}));
    // The spaces around "  1e3  " go at this level; parseCsv itself keeps them.
    EXPECT_EQ(rows[0].description, QString("1e3"));
    EXPECT_EQ(rows[1].description, std::nullopt);
    EXPECT_EQ(rows[2].code, std::nullopt);
    EXPECT_EQ(rows[7].code, QString("0x10"));
    EXPECT_EQ(rows[8].code, QString("1.50"));
    // One leading "'" protecting a formula character is dropped; any other stays.
    EXPECT_EQ(rows[9].code, QString("=SUM(A1)"));
    EXPECT_EQ(rows[9].tagNames, QStringList{"@x"});
    EXPECT_EQ(rows[9].description, QString("-2"));
    EXPECT_EQ(rows[10].code, QString("'abc"));
    // Only the first quote of "'+'" is removed, so the closing one remains.
    EXPECT_EQ(rows[10].description, QString("+'"));
    // Whole numbers, also with a zero fraction, count as written (the validation refuses those
    // below 1); anything else leaves 0, an invalid quantity; an empty cell is one.
    QList<int> quantities;
    for (const ImportItemRow &row : rows)
        quantities.append(row.quantity);
    // In row order, "-3", "abc", "0x10" and "2.5" give 0, "2.0" gives 2, the blank cell of F and
    // the empty line give 1, "3.00" gives 3 and "+4" gives 4.
    EXPECT_EQ(quantities, (QList<int>{5, 0, 0, 0, 2, 1, 1, 0, 0, 3, 4}));
    // An empty line is a row without a name.
    EXPECT_EQ(rows[6].rowNumber, 7);
    EXPECT_EQ(rows[6].name, "");
    EXPECT_EQ(rows[6].status, ImportRowStatus::pending);
    EXPECT_EQ(state.rowCount, 11);
}

TEST_F(CsvReadingTest, WindowsLineEndsReadLikeLineFeeds)
{
    const QString lf = QStringLiteral("name;code;location;tags\nHammer;\"007\";Shed;a,b\nSaw;8;;\n");
    QString crlf = lf;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const ImportState fromLf = items(lf);
    const ImportState fromCrlf = items(crlf);
    // Splitting leaves a carriage return on the last cell, so the header "tags\r" and the tag
    // "b\r" match only if the file parser removes it.
    EXPECT_EQ(fromLf.itemRows, fromCrlf.itemRows);
    EXPECT_EQ(fromLf.itemRows[0].code, QString("007"));
    EXPECT_EQ(fromLf.itemRows[1].code, QString("8"));
}

TEST_F(CsvReadingTest, LabelRows)
{
    const auto result = parser.parseLabelsFile("typ;nazev;nadrazeny\nlokace;Kuchyň;Dům\n;;\n", "l.csv");
    ASSERT_TRUE(result.isRight());
    const ImportState &state = result.right();
    EXPECT_EQ(state.importType, ImportType::labels);
    EXPECT_TRUE(state.itemRows.isEmpty());
    ASSERT_EQ(state.labelRows.size(), 2);
    // The type is kept as the file wrote it, "lokace", and is not yet resolved to a label type.
    EXPECT_EQ(state.labelRows[0], (ImportLabelRow{.rowNumber = 1, .rawType = "lokace", .name = "Kuchyň", .parentName = QString("Dům")}));
    EXPECT_EQ(state.labelRows[1], (ImportLabelRow{.rowNumber = 2, .rawType = "", .name = "", .parentName = std::nullopt}));
    EXPECT_EQ(state.fileName, QString("l.csv"));
    // Counts characters of the decoded text, 20 + 18 + 3 with line ends. The UTF-8 bytes would be
    // 43, since ň and ů take two each.
    EXPECT_EQ(state.fileSize, 41);
}

} // namespace
