#include "tovrik/infrastructure/platform/pdf_file_saver_impl.h"

#include "foundation/futures.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace tovrik {

PdfFileSaverImpl::PdfFileSaverImpl(std::function<QString()> documentsDirectory)
    : m_documentsDirectory(documentsDirectory ? std::move(documentsDirectory)
                                              : [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); })
{
}

QFuture<QString> PdfFileSaverImpl::saveToDocuments(const QByteArray &bytes, const QString &fileName) const
{
    // Names are made by the application; anything that could leave the folder is refused.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == QLatin1String(".")
        || fileName == QLatin1String(".."))
        return foundation::failedFuture<QString>(std::invalid_argument("not a plain file name: " + fileName.toStdString()));
    const QString directory = m_documentsDirectory();
    return QtConcurrent::run([bytes, fileName, directory] {
        if (directory.isEmpty())
            throw std::runtime_error("the platform has no documents folder");
        if (!QDir().mkpath(directory))
            throw std::runtime_error("could not make the documents folder " + directory.toStdString());
        const QString path = directory + u'/' + fileName;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("could not open " + path.toStdString() + ": " + file.errorString().toStdString());
        if (file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error("could not write " + path.toStdString() + ": " + file.errorString().toStdString());
        return path;
    });
}

} // namespace tovrik
