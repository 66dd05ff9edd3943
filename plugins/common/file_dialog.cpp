#include "plugins/common/file_dialog.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace plugins {

void openFileDialog(QWidget *parent, const FileDialogRequest &request, std::function<void(const QString &path)> done)
{
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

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
        // Named by the extensions, as "CSV files (*.csv)".
        QStringList patterns, names;
        for (const QString &extension : request.extensions) {
            patterns.append(QStringLiteral("*.") + extension);
            names.append(extension.toUpper());
        }
        dialog->setNameFilters({QStringLiteral("%1 files (%2)").arg(names.join(QStringLiteral(", ")), patterns.join(u' ')),
                                QFileDialog::tr("All files (*)")});
    }

    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList chosen = dialog->selectedFiles();
        done(result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString());
    });
    dialog->open();
}

} // namespace plugins
