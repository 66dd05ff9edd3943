#include "tovrik/infrastructure/platform/pdf_file_saver_impl.h"

#include "foundation/futures.h"
#include "foundation/whole_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace tovrik {

namespace {

// Made on first use with a name no other program can take in advance (the temporary folder is
// shared); an empty text when it cannot be made.
QString programTemporaryFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ordova-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

} // namespace

PdfFileSaverImpl::PdfFileSaverImpl(std::function<QString()> folder)
    : m_folder(folder ? std::move(folder) : programTemporaryFolder)
{
}

QFuture<QString> PdfFileSaverImpl::saveToTemporaryFolder(const QByteArray &bytes, const QString &fileName) const
{
    // Names are made by the application; anything that could leave the folder is refused.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == QLatin1String(".")
        || fileName == QLatin1String(".."))
        return foundation::failedFuture<QString>(std::invalid_argument("not a plain file name: " + fileName.toStdString()));
    const QString directory = m_folder();
    return QtConcurrent::run([bytes, fileName, directory] {
        if (directory.isEmpty())
            throw std::runtime_error("there is no folder to store the document in");
        if (!QDir().mkpath(directory))
            throw std::runtime_error("could not make the folder " + directory.toStdString());
        const QString path = directory + u'/' + fileName;
        foundation::writeWholeFile(path, bytes);
        return path;
    });
}

} // namespace tovrik
