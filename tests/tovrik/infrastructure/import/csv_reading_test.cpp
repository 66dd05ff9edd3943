#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/import/import_file_parser.h"
#include "tovrik/infrastructure/import/import_repository_impl.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

CsvCell T(const QString &text) { return CsvCell(text); }
CsvCell I(qint64 value) { return CsvCell::integer(value); }
CsvCell D(double value) { return CsvCell::decimal(value); }

QString describe(const QList<CsvRow> &rows)
{
    QStringList lines;
    for (const CsvRow &row : rows) {
        QStringList cells;
        for (const CsvCell &cell : row)
            cells.append((cell.isNumber() ? QStringLiteral("#") : QString()) + cell.toText());
        lines.append(u'[' + cells.join(QStringLiteral(" | ")) + u']');
    }
    return lines.join(u' ');
}

class CsvReadingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { words = testsupport::await(loadImportWords()); }
    static void TearDownTestSuite() { words.reset(); }

    foundation::LoggerPtr logger = [] {
        foundation::LoggerSettings settings;
        settings.useConsoleLogs = false;
        return std::make_shared<foundation::Logger>(settings);
    }();
    ImportFileParser parser{words, logger};

    ImportState items(const QString &text)
    {
        const auto result = parser.parseItemsFile(text, QStringLiteral("items.csv"));
        EXPECT_TRUE(result.isRight()) << (result.isLeft() ? result.left()->toString().toStdString() : "");
        return result.isRight() ? result.right() : ImportState();
    }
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
    bool logged(const QString &message) const
    {
        for (const auto &record : logger->history())
            if (record.message == message)
                return true;
        return false;
    }

    static inline std::shared_ptr<const CsvImportParser> words;
};

QString repeatedRows(const QString &header, const QString &row, int count)
{
    QString text = header + u'\n';
    for (int i = 0; i < count; ++i)
        text += row.arg(i) + u'\n';
    return text;
}

} // namespace

TEST_F(CsvReadingTest, SplitsFieldsAndLinesTheWayTheFormatSays)
{
    const QList<std::pair<QString, QList<CsvRow>>> cases{
        {"a,b\nc,d", {{T("a"), T("b")}, {T("c"), T("d")}}},
        {"a;b,c\n", {{T("a"), T("b,c")}}},
        // The first of "," and ";" anywhere decides, inside quotes too.
        {"\"x,y\";z", {{T("x,y;z")}}},
        {"abc\ndef", {{T("abc")}, {T("def")}}},
        {"\"a \"\"q\"\" b\",c", {{T("a \"q\" b"), T("c")}}},
        {"\"l1\nl2\",x\n", {{T("l1\nl2"), T("x")}}},
        {"ab\"c,d", {{T("ab\"c"), T("d")}}},
        {"\"abc,def\nghi", {{T("abc,def\nghi")}}},
        {"a,b\r\nc,d\r\n", {{T("a"), T("b\r")}, {T("c"), T("d\r")}}},
        {"a\n\nb\n", {{T("a")}, {T("")}, {T("b")}}},
        {"a,\n", {{T("a"), T("")}}},
        {"", {}},
        {"007,1.50,1e3,\"007\", 42 ,0x1F,-3,+5,.5,abc,1.2.3,12345678901234567890,1e400,5\r",
         {{I(7), D(1.5), D(1000), T("007"), I(42), I(31), I(-3), I(5), D(0.5), T("abc"), T("1.2.3"), T("12345678901234567890"),
           T("1e400"), I(5)}}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(describe(words->parseCsv(text)), describe(expected)) << text.toStdString();
}

TEST_F(CsvReadingTest, NumbersReadAsTextInTheirShortestForm)
{
    const QList<std::pair<CsvCell, QString>> cases{
        {I(7), "7"}, {I(-3), "-3"}, {D(1.5), "1.5"}, {D(1000), "1000.0"}, {D(2), "2.0"}, {D(0.1), "0.1"}, {D(1e21), "1e+21"},
    };
    for (const auto &[cell, text] : cases)
        EXPECT_EQ(cell.toText(), text);
}

TEST_F(CsvReadingTest, TooShortFilesAndRowLimits)
{
    for (const QString &text : {QString(), QStringLiteral("name\n"), QStringLiteral("name")})
        EXPECT_TRUE(std::dynamic_pointer_cast<const ImportFileTooShortError>(itemsError(text, parser))) << text.toStdString();

    EXPECT_EQ(items(repeatedRows("name", "Item %1", 2000)).rowCount, 2000);
    const auto tooMany = std::dynamic_pointer_cast<const ImportTooManyRowsError>(itemsError(repeatedRows("name", "Item %1", 2001), parser));
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->count(), 2001);
    EXPECT_EQ(tooMany->max(), 2000);
    const auto english = AppLocale(AppLocale::en).buildSync();
    EXPECT_EQ(tooMany->errorMessage(*english).title(), "Too many rows (2001)");

    EXPECT_TRUE(parser.parseLabelsFile(repeatedRows("type,name", "tag,Tag %1", 100), "l.csv").isRight());
    const auto labels = std::dynamic_pointer_cast<const ImportTooManyRowsError>(labelsError(repeatedRows("type,name", "tag,Tag %1", 101)));
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->max(), 100);

    // The limits are the parser's to set.
    const ImportFileParser wide(words, logger, 5000, 10);
    EXPECT_TRUE(wide.parseItemsFile(repeatedRows("name", "Item %1", 4000), "i.csv").isRight());
    // A missing column is reported before the row count.
    const auto missing = itemsError(repeatedRows("kod", "K%1", 2001), parser);
    EXPECT_TRUE(std::dynamic_pointer_cast<const ImportMissingColumnsError>(missing));
}

TEST_F(CsvReadingTest, HeadersMatchEnglishAndCzechNamesWithoutDiacritics)
{
    const ImportState czech = items("Nazev;Kod;Lokace\nKladivo;K-1;Dílna\n");
    ASSERT_EQ(czech.itemRows.size(), 1);
    EXPECT_EQ(czech.itemRows[0].name, "Kladivo");
    EXPECT_EQ(czech.itemRows[0].code, QString("K-1"));
    EXPECT_EQ(czech.itemRows[0].locationName, QString("Dílna"));

    const auto accented = std::dynamic_pointer_cast<const ImportMissingColumnsError>(itemsError("Název;Kod\nKladivo;1\n", parser));
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->columns(), QStringList{"name"});
    EXPECT_EQ(accented->errorMessage(*AppLocale(AppLocale::en).buildSync()).title(), "Missing columns: name");

    const auto noType = std::dynamic_pointer_cast<const ImportMissingColumnsError>(labelsError("name\nKitchen\n"));
    ASSERT_TRUE(noType);
    EXPECT_EQ(noType->columns(), QStringList{"type"});
    const auto neither = std::dynamic_pointer_cast<const ImportMissingColumnsError>(labelsError("parent_name\nHome\n"));
    ASSERT_TRUE(neither);
    EXPECT_EQ(neither->columns(), (QStringList{"type", "name"}));

    // The later of two cells naming one column supplies it.
    const ImportState twice = items(" NAME ,nazev,Colour,Extra\nfirst,second,red,x\n");
    EXPECT_EQ(twice.itemRows[0].name, "second");
    EXPECT_TRUE(logged("ImportFileParser.parseItemsFile: Unknown columns: [Colour, Extra]"));
    EXPECT_TRUE(logged("ImportFileParser.parseItemsFile: Parsed 1 rows"));
}

TEST_F(CsvReadingTest, CellValuesOfItemRows)
{
    const ImportState state = items("name,code,quantity,tags,description\n"
                                    "A,00042,5,\"a, ,b,\",  text  \n"
                                    "B,\"00042\",0,,\n"
                                    "C,,-3\n"
                                    "D,,abc\n"
                                    "E,,2.0\n"
                                    "F,, \n"
                                    "\n"
                                    "H,,0x10\n");
    const QList<ImportItemRow> &rows = state.itemRows;
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].code, QString("42"));
    EXPECT_EQ(rows[1].code, QString("00042"));
    EXPECT_EQ(rows[0].tagNames, (QStringList{"a", "b"}));
    EXPECT_EQ(rows[0].description, QString("text"));
    EXPECT_EQ(rows[1].description, std::nullopt);
    EXPECT_EQ(rows[2].code, std::nullopt);
    QList<int> quantities;
    for (const ImportItemRow &row : rows)
        quantities.append(row.quantity);
    EXPECT_EQ(quantities, (QList<int>{5, 1, 1, 1, 1, 1, 1, 16}));
    // An empty line is a row without a name.
    EXPECT_EQ(rows[6].rowNumber, 7);
    EXPECT_EQ(rows[6].name, "");
    EXPECT_EQ(rows[6].status, ImportRowStatus::pending);
    EXPECT_EQ(state.rowCount, 8);
}

TEST_F(CsvReadingTest, WindowsLineEndsReadLikeLineFeeds)
{
    const QString lf = QStringLiteral("name;code;location;tags\nHammer;\"007\";Shed;a,b\nSaw;8;;\n");
    QString crlf = lf;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const ImportState fromLf = items(lf);
    const ImportState fromCrlf = items(crlf);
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
    EXPECT_EQ(state.labelRows[0], (ImportLabelRow{.rowNumber = 1, .rawType = "lokace", .name = "Kuchyň", .parentName = QString("Dům")}));
    EXPECT_EQ(state.labelRows[1], (ImportLabelRow{.rowNumber = 2, .rawType = "", .name = "", .parentName = std::nullopt}));
    EXPECT_EQ(state.fileName, QString("l.csv"));
    EXPECT_EQ(state.fileSize, 41);
}
