#pragma once

#include "tovrik/infrastructure/platform/file_type.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovrik {

// A file the user picked.
struct PickedFile {
    QString path;
    QString name;
    qint64 size = 0;
    // Set only when asked for.
    std::optional<QByteArray> bytes;

    friend bool operator==(const PickedFile &, const PickedFile &) = default;
};

// The platform's file open and save dialogs.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // One file, offered among files of `type` and read whole with `withData`; none when the
    // dialog is cancelled.
    virtual QFuture<std::optional<PickedFile>> pickFile(const FileType &type, bool withData) = 0;
    // A path to save a file of `type` to, offering `suggestedName`; none when cancelled.
    virtual QFuture<std::optional<QString>> saveLocation(const QString &suggestedName, const FileType &type) = 0;
};

using FilePickerPtr = std::shared_ptr<FilePicker>;

} // namespace tovrik
