#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>

namespace tovrik {

// Stores a PDF document in the application's documents folder.
class PdfFileSaver {
public:
    virtual ~PdfFileSaver() = default;
    // Writes the bytes as `fileName` (a plain file name, never a path), replacing a file of that
    // name; completes with the file's full path.
    virtual QFuture<QString> saveToDocuments(const QByteArray &bytes, const QString &fileName) const = 0;
};

using PdfFileSaverPtr = std::shared_ptr<const PdfFileSaver>;

// Writes into the platform's documents folder (made when missing), on a worker thread. The file
// is written whole or not at all: a reader never sees half a document, and a failed write leaves
// an older file of that name as it was. Files are never deleted.
class PdfFileSaverImpl final : public PdfFileSaver {
public:
    // `documentsDirectory` answers the folder; the platform's documents location when not given.
    explicit PdfFileSaverImpl(std::function<QString()> documentsDirectory = {});

    QFuture<QString> saveToDocuments(const QByteArray &bytes, const QString &fileName) const override;

private:
    std::function<QString()> m_documentsDirectory;
};

} // namespace tovrik
