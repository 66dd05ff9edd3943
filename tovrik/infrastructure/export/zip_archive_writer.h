#pragma once

#include "foundation/date_time.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tovrik {

// Builds a ZIP archive in memory: each entry Deflate-compressed under its UTF-8 name, with the
// given modification time. Throws std::runtime_error when the archive cannot be made.
class ZipArchiveWriter {
public:
    struct Entry {
        QString name;
        QByteArray content;
    };

    static QByteArray write(const QList<Entry> &entries, const foundation::DateTime &modified);
};

} // namespace tovrik
