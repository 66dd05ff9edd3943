/*
 * Turns the records of an export into seven CSV texts and packs them into one ZIP archive on a
 * worker thread. exportToZip copies the service and the data, and its worker calls csvFiles,
 * encodes each text as UTF-8 and hands the entries to ZipArchiveWriter. csvFiles builds a table of
 * text cells for each kind of record, header row first, and leaves quoting and line ends to the
 * CSV writer. The small helpers below settle how missing values, flags and times look in a cell.
 */
#include "tovrik/infrastructure/export/csv_export_service.h"

#include "tovrik/infrastructure/export/zip_archive_writer.h"

#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace tovrik {

namespace {

// A missing value and an empty text both end up as an empty cell.
QString orEmpty(const std::optional<QString> &value) { return value.value_or(QString()); }
QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString time(const foundation::DateTime &value) { return CsvExportService::formatDate(value); }
QString time(const std::optional<foundation::DateTime> &value) { return value ? CsvExportService::formatDate(*value) : QString(); }

} // namespace

QString CsvExportService::formatDate(const foundation::DateTime &value)
{
    // Stored times carry a UTC or a local mark; the backup shows every one on the device's clock.
    const auto p = value.toLocal().parts();
    // The fixed width with leading zeros makes the texts sort in time order: 5 March 2024, 7:08:09
    // gives "2024-03-05 07:08:09". Fractions of a second and the zone are not written.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

QString CsvExportService::formatChangelogData(const ChangeData &data)
{
    // A name set for the first time to Drill gives "name: ChangeValue(oldValue: null, newValue:
    // Drill)". Data without fields gives an empty text.
    QStringList parts;
    const auto valueText = [](const std::optional<QString> &value) { return value.value_or(QStringLiteral("null")); };
    data.forEach([&](const QString &field, const ChangeValue &change) {
        parts.append(field + QStringLiteral(": ChangeValue(oldValue: ") + valueText(change.oldValue) + QStringLiteral(", newValue: ")
                     + valueText(change.newValue) + u')');
    });
    return parts.join(QStringLiteral("; "));
}

QList<std::pair<QString, QString>> CsvExportService::csvFiles(const ExportData &data) const
{
    // In each table the cells are matched to the header by position alone, so a column must be
    // added or moved in both places. A kind without records still gives a file with its header
    // row.
    QList<QStringList> organizations{{"ID", "Name", "Slug", "Is Default", "Does Verification", "Created At", "Updated At"}};
    for (const Organization &o : data.organizations)
        organizations.append({o.id, o.name, orEmpty(o.slug), yesNo(o.isDefault), yesNo(o.doesVerification), time(o.createdAt), time(o.updatedAt)});

    QList<QStringList> items{{"ID", "Name", "Item ID (Barcode)", "Count", "Instances Type", "Description", "Expiration Date",
                              "Last Check-in", "Location ID", "Type ID", "Organization ID", "Created At", "Updated At"}};
    for (const Item &i : data.items)
        items.append({i.id, i.name, i.itemId, QString::number(i.count), enumName(i.instancesType), orEmpty(i.description), time(i.expirationDate),
                      time(i.lastCheckinDatetime), orEmpty(i.locationId), orEmpty(i.typeId), i.organizationId, time(i.createdAt), time(i.updatedAt)});

    // The icon code is written in decimal, so 0xE478 appears as 58488.
    QList<QStringList> labels{
        {"ID", "Name", "Type", "Parent ID", "Icon Code", "Icon Background Color", "Organization ID", "Created At", "Updated At"}};
    for (const Label &l : data.labels)
        labels.append({l.id, l.name, enumName(l.type), orEmpty(l.parentId), QString::number(l.iconCode), l.iconBackgroundColor, l.organizationId,
                       time(l.createdAt), time(l.updatedAt)});

    QList<QStringList> links{{"ID", "Item ID", "Label ID", "Organization ID", "Created At", "Updated At"}};
    for (const ItemLabel &l : data.itemLabels)
        links.append({l.id, l.itemId, l.labelId, l.organizationId, time(l.createdAt), time(l.updatedAt)});

    QList<QStringList> members{{"ID", "User ID", "Organization ID", "Role", "Name", "Email", "Email Verified", "Created At"}};
    for (const MemberUser &m : data.members)
        members.append({m.id, m.userId, m.organizationId, enumName(m.role), orEmpty(m.name), orEmpty(m.email), yesNo(m.emailVerified), time(m.createdAt)});

    QList<QStringList> changelog{
        {"ID", "Element Type", "Element ID", "Change Type", "User ID", "User Name", "Data (JSON)", "Organization ID", "Created At"}};
    for (const Changelog &c : data.changelogs)
        changelog.append({c.id, enumName(c.elementType), c.elementId, enumName(c.type), orEmpty(c.userId), orEmpty(c.userName),
                          formatChangelogData(c.data), c.organizationId, time(c.createdAt)});

    // The totals count records without the header row: three items give "3" here and four rows in
    // items.csv. The export date is the same value that exportToZip stamps on the archive's
    // entries.
    const QList<QStringList> metadata{
        {"Property", "Value"},
        {"Export Date", time(data.exportedAt)},
        {"Total Organizations", QString::number(data.organizations.size())},
        {"Total Items", QString::number(data.items.size())},
        {"Total Labels", QString::number(data.labels.size())},
        {"Total Item-Label Links", QString::number(data.itemLabels.size())},
        {"Total Members", QString::number(data.members.size())},
        {"Total Changelog Entries", QString::number(data.changelogs.size())},
    };

    // exportToZip takes over these names and this order for the archive.
    return {
        {QStringLiteral("organizations.csv"), m_writer.convert(organizations)},
        {QStringLiteral("items.csv"), m_writer.convert(items)},
        {QStringLiteral("labels.csv"), m_writer.convert(labels)},
        {QStringLiteral("item_labels.csv"), m_writer.convert(links)},
        {QStringLiteral("members.csv"), m_writer.convert(members)},
        {QStringLiteral("changelog.csv"), m_writer.convert(changelog)},
        {QStringLiteral("metadata.csv"), m_writer.convert(metadata)},
    };
}

QFuture<QByteArray> CsvExportService::exportToZip(const ExportData &data) const
{
    // The worker holds its own copy, so the service may be destroyed before the archive is done.
    const CsvExportService self = *this;
    return QtConcurrent::run([self, data] {
        // The list must stay alive until write returns, because the archive writer reads the
        // contents from it without copying them.
        QList<ZipArchiveWriter::Entry> entries;
        for (const auto &[name, csv] : self.csvFiles(data))
            entries.append({name, csv.toUtf8()});
        QByteArray bytes = ZipArchiveWriter::write(entries, data.exportedAt);
        // Seven named entries cannot make an empty archive, so no bytes means failure. The
        // exception is kept in the future and thrown again when the result is asked for.
        if (bytes.isEmpty())
            throw std::runtime_error("Failed to encode ZIP archive");
        return bytes;
    });
}

} // namespace tovrik
