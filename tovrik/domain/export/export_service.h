#pragma once

#include "tovrik/domain/export/export_data.h"

#include <QByteArray>
#include <QFuture>

#include <memory>

namespace tovrik {

// Writes an export as an archive file's bytes.
class ExportService {
public:
    virtual ~ExportService() = default;
    // The archive's bytes; the future fails when the archive cannot be written.
    virtual QFuture<QByteArray> exportToZip(const ExportData &data) const = 0;
};
using ExportServicePtr = std::shared_ptr<const ExportService>;

} // namespace tovrik
