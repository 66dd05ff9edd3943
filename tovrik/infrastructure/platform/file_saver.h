#pragma once

#include "tovrik/infrastructure/platform/file_type.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

// The platform's save-file facility: the user chooses where bytes are saved.
class FileSaver {
public:
    virtual ~FileSaver() = default;
    // Offers `name` with the first extension of `type`; completes with the saved file's path, or
    // none when the user cancelled. Fails when the file cannot be written.
    virtual QFuture<std::optional<QString>> saveFile(const QString &name, const QByteArray &bytes, const FileType &type,
                                                     const QString &mimeType) = 0;
};

using FileSaverPtr = std::shared_ptr<FileSaver>;

} // namespace tovrik
