#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace plugins {

// One file dialog: open one file, choose where to save one, or choose a folder.
struct FileDialogRequest {
    enum class Kind { openFile, saveFile, chooseFolder };

    Kind kind = Kind::openFile;
    QString title;
    // Save: the file name offered.
    QString suggestedName;
    // Offered filter, without dots ("csv"); empty: any file. Save: the first one is added to a
    // name typed without an extension.
    QStringList extensions;
    // The filter's name in the application's language ("Soubory CSV"); empty: the extensions
    // themselves ("CSV").
    QString typeName;
};

// Opens the dialog without blocking the event loop (window-modal over the window of `parent`),
// and runs `done` once with the chosen path, or with an empty text when it is cancelled.
void openFileDialog(QWidget *parent, const FileDialogRequest &request, std::function<void(const QString &path)> done);

} // namespace plugins
