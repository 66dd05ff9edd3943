#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>

namespace tovrik {

// Stores a PDF document in the program's temporary folder, where the preview shows it and from
// where it is shared or saved: the documents folder gets only what the user saves there.
class PdfFileSaver {
public:
    virtual ~PdfFileSaver() = default;
    // Writes the bytes as `fileName` (a plain file name, never a path), replacing a file of that
    // name; completes with the file's full path.
    virtual QFuture<QString> saveToTemporaryFolder(const QByteArray &bytes, const QString &fileName) const = 0;
};

using PdfFileSaverPtr = std::shared_ptr<const PdfFileSaver>;

} // namespace tovrik
