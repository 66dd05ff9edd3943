#pragma once

#include <QString>
#include <QStringList>

namespace tovrik {

// The kind of file a file dialog offers: its extensions without dots ("csv") and its name as the
// user reads it in the interface's language ("CSV files", "Soubory CSV"). No extensions: any file.
struct FileType {
    QString name;
    QStringList extensions;

    friend bool operator==(const FileType &, const FileType &) = default;
};

} // namespace tovrik
