#pragma once

#include "tovrik/infrastructure/platform/pdf_file_saver.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>

namespace tovrik {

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
