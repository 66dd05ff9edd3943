/*
 * Turns the decoded text of an import file into an ImportState holding typed item or label rows,
 * or into one error for the whole file. The two public methods differ only in the import type, the
 * required columns and the row builder they hand to parseFile. That template has the CSV parser
 * split the text, maps the header cells to canonical columns, checks the file as a whole and then
 * builds the rows through RowReader. Problems of the file end the parse, while a bad cell does
 * not: its row is kept, with an empty text or a quantity of 0 in its place.
 */
#include "tovrik/infrastructure/import/import_file_parser.h"

#include "tovrik/domain/errors/import_errors.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace tovrik {

namespace {

// The cells of one data row by canonical column.
class RowReader {
public:
    // Keeps references only, so the column map and the row must outlive the reader; parseFile
    // creates one per row, just for the call that builds it.
    RowReader(const QHash<QString, qsizetype> &positions, const CsvRow &row) : m_positions(positions), m_row(row) {}

    // The trimmed text, or empty text when the cell is missing.
    QString text(const QString &column) const { return value(column).value_or(QString()); }

    // The trimmed text, or nothing when the cell is missing or empty once trimmed.
    std::optional<QString> value(const QString &column) const
    {
        const auto position = m_positions.constFind(column);
        // A row may have fewer cells than the header: with a column at position 3 and a row of 2
        // cells, the cell counts as missing instead of being read out of range.
        if (position == m_positions.cend() || *position >= m_row.size())
            return std::nullopt;
        const QString text = importTrim(unprotectedCell(m_row.at(*position)));
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }

private:
    const QHash<QString, qsizetype> &m_positions;
    const CsvRow &m_row;
};

// The count a quantity cell states: a whole number, also written with a zero fraction ("2.0",
// "3.00"), with an optional sign; nothing for any other text.
std::optional<qint64> readQuantity(const QString &text)
{
    // Anchored at both ends, so "2.5", "2." and "3 pcs" do not match.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+(\\.0+)?$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Only the part before the point is converted, "3.00" giving 3. The conversion can still fail
    // after a match, when the digits exceed 64 bits.
    const qint64 value = text.section(u'.', 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

ImportItemRow itemRow(int rowNumber, const RowReader &cells)
{
    QStringList tags;
    if (const auto cell = cells.value(QStringLiteral("tags"))) {
        // Empty parts are dropped and repeated tags are kept, in the order written: "a, ,b,a"
        // gives a, b, a.
        for (const QString &part : cell->split(u',')) {
            const QString tag = importTrim(part);
            if (!tag.isEmpty())
                tags.append(tag);
        }
    }
    // A missing or empty cell means one; a cell that states no whole number, or one below 1,
    // leaves a quantity below 1, which the validation reports as the row's error.
    int quantity = 1;
    if (const auto cell = cells.value(QStringLiteral("quantity"))) {
        const auto value = readQuantity(*cell);
        // The clamp keeps the narrowing to int in range: "-3" becomes 0 and "3000000000" becomes
        // the largest int.
        quantity = value ? int(std::clamp<qint64>(*value, 0, std::numeric_limits<int>::max())) : 0;
    }
    return ImportItemRow{
        .rowNumber = rowNumber,
        .name = cells.text(QStringLiteral("name")),
        .code = cells.value(QStringLiteral("code")),
        .locationName = cells.value(QStringLiteral("location")),
        .typeName = cells.value(QStringLiteral("type")),
        .tagNames = tags,
        .quantity = quantity,
        .description = cells.value(QStringLiteral("description")),
    };
}

// The type is passed on as the text written, and an empty type or name is passed on too, so no
// label row is refused here.
ImportLabelRow labelRow(int rowNumber, const RowReader &cells)
{
    return ImportLabelRow{
        .rowNumber = rowNumber,
        .rawType = cells.text(QStringLiteral("type")),
        .name = cells.text(QStringLiteral("name")),
        .parentName = cells.value(QStringLiteral("parent_name")),
    };
}

} // namespace

ImportFileParser::ImportFileParser(std::shared_ptr<const CsvImportParser> csv, foundation::LoggerPtr logger, int maxItemRows,
                                   int maxLabelRows)
    : m_csv(std::move(csv)), m_logger(std::move(logger)), m_maxItemRows(maxItemRows), m_maxLabelRows(maxLabelRows)
{
}

foundation::Either<RepositoryErrorPtr, ImportState> ImportFileParser::parseItemsFile(const QString &text, const QString &fileName) const
{
    // Only the name column must be present; without the others, each item gets a quantity of 1, no
    // tags and no value in the optional fields.
    return parseFile<ImportItemRow>(ImportType::items, text, fileName, {QStringLiteral("name")}, itemRow);
}

foundation::Either<RepositoryErrorPtr, ImportState> ImportFileParser::parseLabelsFile(const QString &text, const QString &fileName) const
{
    return parseFile<ImportLabelRow>(ImportType::labels, text, fileName, {QStringLiteral("type"), QStringLiteral("name")}, labelRow);
}

// Row and `type` must agree, since `type` picks the row limit and log name while Row picks the
// list that is filled.
template <typename Row, typename MakeRow>
foundation::Either<RepositoryErrorPtr, ImportState> ImportFileParser::parseFile(ImportType type, const QString &text, const QString &fileName,
                                                                                const QStringList &required, MakeRow makeRow) const
{
    using Result = foundation::Either<RepositoryErrorPtr, ImportState>;
    const QString operation =
        type == ImportType::items ? QStringLiteral("ImportFileParser.parseItemsFile") : QStringLiteral("ImportFileParser.parseLabelsFile");
    try {
        m_logger->info(operation + QStringLiteral(": ") + fileName);
        const CsvReading reading = m_csv->parseCsv(text);
        // Tested before the number of rows, so a file with both problems is reported with the line
        // of its open quote.
        if (reading.unclosedQuoteLine)
            return Result::left(std::make_shared<ImportUnclosedQuoteError>(*reading.unclosedQuoteLine));
        const QList<CsvRow> &rows = reading.rows;
        // The header counts as a row, so at least one data row must follow it.
        if (rows.size() < 2)
            return Result::left(std::make_shared<ImportFileTooShortError>());

        QHash<QString, qsizetype> positions;
        QStringList unknown;
        const CsvRow &header = rows.first();
        for (qsizetype i = 0; i < header.size(); ++i) {
            const QString &written = header.at(i);
            if (const auto column = m_csv->column(written))
                positions.insert(*column, i); // a later cell naming the same column wins
            else if (!importTrim(written).isEmpty())
                unknown.append(importTrim(written));
        }
        QStringList missing;
        for (const QString &column : required) {
            if (!positions.contains(column))
                missing.append(column);
        }
        // A header of one cell holding tabs: the file was saved as tab-separated text.
        if (!missing.isEmpty() && header.size() == 1 && header.first().contains(u'\t'))
            return Result::left(std::make_shared<ImportTabSeparatedError>());
        // Must follow the tab check, because a tab-separated header lacks its required columns as
        // well and would be reported as that.
        if (!missing.isEmpty())
            return Result::left(std::make_shared<ImportMissingColumnsError>(missing));
        // Unknown columns are logged and otherwise ignored; blank header cells are not even
        // logged.
        if (!unknown.isEmpty())
            m_logger->warning(operation + QStringLiteral(": Unknown columns: [") + unknown.join(QStringLiteral(", ")) + u']');

        const int dataRows = int(rows.size() - 1);
        const int maximum = type == ImportType::items ? m_maxItemRows : m_maxLabelRows;
        // A file over the limit is refused whole, not cut short; one with exactly the maximum
        // passes.
        if (dataRows > maximum)
            return Result::left(std::make_shared<ImportTooManyRowsError>(dataRows, maximum));

        QList<Row> records;
        records.reserve(dataRows);
        // Index 0 is the header, so the same number serves as list index and as row number, the
        // first data row being 1.
        for (int i = 1; i <= dataRows; ++i)
            records.append(makeRow(i, RowReader(positions, rows.at(i))));
        m_logger->info(operation + QStringLiteral(": Parsed %1 rows").arg(records.size()));

        ImportState state = ImportState::initial(type).copyWith({.fileName = fileName, .fileSize = int(text.size()), .rowCount = dataRows});
        // Decided at compile time, since the records of one row type could not initialize the
        // other type's list.
        if constexpr (std::is_same_v<Row, ImportItemRow>)
            state = state.copyWith({.itemRows = records});
        else
            state = state.copyWith({.labelRows = records});
        return Result::right(state);
    } catch (...) {
        m_logger->error(operation + QStringLiteral(" failed"), foundation::LogError(std::current_exception()));
        return Result::left(std::make_shared<ImportFileParseError>());
    }
}

} // namespace tovrik
