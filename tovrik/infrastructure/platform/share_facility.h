#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>

namespace tovrik {

// The platform's share facility: hands stored files to another application or person. Completes
// when the facility has closed, shared or not.
class ShareFacility {
public:
    virtual ~ShareFacility() = default;
    virtual QFuture<void> shareFiles(const QStringList &paths, const QString &subject) = 0;
};

using ShareFacilityPtr = std::shared_ptr<ShareFacility>;

} // namespace tovrik
