/*
 * Turns a request into a configured QFileDialog that lives on after the function has returned: it
 * reports through its finished signal and then deletes itself. The request's kind picks the
 * dialog's modes, and its extensions become a name filter unless a folder is wanted.
 */
#include "plugins/common/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace plugins {

namespace {

// The documents folder, or the home folder when there is none: a folder that does not exist
// would leave the dialog in the working directory.
QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

void openFileDialog(QWidget *parent, const FileDialogRequest &request, std::function<void(const QString &path)> done)
{
    // A null parent is accepted and gives a dialog without an owner window.
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDirectory(startFolder());

    switch (request.kind) {
    case FileDialogRequest::Kind::openFile:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::Kind::saveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        if (!request.extensions.isEmpty())
            dialog->setDefaultSuffix(request.extensions.first());
        if (!request.suggestedName.isEmpty())
            dialog->selectFile(request.suggestedName);
        break;
    case FileDialogRequest::Kind::chooseFolder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }

    if (request.kind != FileDialogRequest::Kind::chooseFolder && !request.extensions.isEmpty()) {
        // "Soubory CSV (*.csv)": the name comes from the application, which knows the language.
        QStringList patterns, names;
        for (const QString &extension : request.extensions) {
            patterns.append(QStringLiteral("*.") + extension);
            names.append(extension.toUpper());
        }
        // With the extensions "csv" and "txt" and no type name, the name becomes "CSV, TXT" and
        // the whole filter "CSV, TXT (*.csv *.txt)".
        const QString name = request.typeName.isEmpty() ? names.join(QStringLiteral(", ")) : request.typeName;
        dialog->setNameFilters({QStringLiteral("%1 (%2)").arg(name, patterns.join(u' ')), QFileDialog::tr("All files (*)")});
    }

    // The signal comes for a cancelled dialog too, and a selection may exist even then, so the
    // result is tested before the path is used. The callback is moved into the connection, which
    // keeps it alive until the dialog goes.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList chosen = dialog->selectedFiles();
        done(result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString());
    });
    dialog->open();
}

} // namespace plugins
