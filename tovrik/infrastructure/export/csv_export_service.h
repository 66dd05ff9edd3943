#pragma once

#include "tovrik/domain/export/export_service.h"
#include "tovrik/infrastructure/export/csv_writer.h"

namespace tovrik {

// The backup archive: seven CSV files ("organizations.csv", "items.csv", "labels.csv",
// "item_labels.csv", "members.csv", "changelog.csv", "metadata.csv"), UTF-8 without byte-order
// mark, RFC 4180 with CRLF line ends. Values are written as they are stored, never altered for
// spreadsheets, so a file reads back to exactly what was exported. Built on a worker thread.
class CsvExportService final : public ExportService {
public:
    static constexpr const char *kDateFormat = "yyyy-MM-dd HH:mm:ss";

    CsvExportService() = default;

    QFuture<QByteArray> exportToZip(const ExportData &data) const override;

    // The seven file texts, in archive order.
    QList<std::pair<QString, QString>> csvFiles(const ExportData &data) const;

    // A time as "yyyy-MM-dd HH:mm:ss" in its own zone (no conversion).
    static QString formatDate(const foundation::DateTime &time);
    // "<field>: ChangeValue(oldValue: <old>, newValue: <new>)" per field, joined by "; ".
    static QString formatChangelogData(const ChangeData &data);

private:
    CsvWriter m_writer;
};

} // namespace tovrik
