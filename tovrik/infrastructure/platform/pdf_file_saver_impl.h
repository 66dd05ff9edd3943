#pragma once

#include "tovrik/infrastructure/platform/pdf_file_saver.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>

namespace tovrik {

// Writes into the folder (made when missing), on a worker thread. The file is written whole or not
// at all: a reader never sees half a document, and a failed write leaves an older file of that
// name as it was.
class PdfFileSaverImpl final : public PdfFileSaver {
public:
    // `folder` answers the folder; when not given, a folder of this run of the program among the
    // system's temporary files, private to the user and removed when the program ends.
    explicit PdfFileSaverImpl(std::function<QString()> folder = {});

    QFuture<QString> saveToTemporaryFolder(const QByteArray &bytes, const QString &fileName) const override;

private:
    std::function<QString()> m_folder;
};

} // namespace tovrik
