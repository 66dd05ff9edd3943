#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>

namespace tovrik {

// The platform's save-file facility: offers bytes to be saved where the user chooses (a save
// dialog on the desktop). Completes when the facility has closed, saved or not.
class SaveFileFacility {
public:
    virtual ~SaveFileFacility() = default;
    // `suggestedName` is the file name offered, `extension` its extension without the dot ("pdf")
    // and `mimeType` the media type ("application/pdf").
    virtual QFuture<void> saveFile(const QByteArray &bytes, const QString &suggestedName, const QString &extension,
                                   const QString &mimeType) = 0;
};

using SaveFileFacilityPtr = std::shared_ptr<SaveFileFacility>;

} // namespace tovrik
