#pragma once

#include "tovrik/domain/value/enum_names.h"

#include <QFuture>
#include <QStringList>

#include <memory>

namespace tovrik {

ORDOVA_ENUM(ShareResultStatus, success, dismissed, unavailable);

// The platform's share facility (on the desktop: saving copies where the user chooses).
class Share {
public:
    virtual ~Share() = default;
    // `typeName` names the files' type where a file dialog offers them ("PDF files").
    virtual QFuture<ShareResultStatus> shareFiles(const QStringList &paths, const QString &subject, const QString &typeName) = 0;
};

using SharePtr = std::shared_ptr<Share>;

} // namespace tovrik
