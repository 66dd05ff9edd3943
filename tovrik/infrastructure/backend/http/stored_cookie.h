#pragma once

#include "foundation/either.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tovrik {

// One cookie as the jar keeps it. Expiry times are not kept: a stored cookie is sent until it is
// replaced or the jar is emptied. `domain` is the request host for a host-only cookie (one that
// named no Domain), else the Domain it named, without a leading dot, lower case.
struct StoredCookie {
    QString name;
    QString value;
    QString domain;
    QString path;
    bool hostOnly = true;
    bool secure = false;

    // Whether the jar files both under the same domain, path and name.
    bool sameSlot(const StoredCookie &other) const
    {
        return domain == other.domain && path == other.path && name == other.name;
    }
    // Whether the cookie goes with a request for `url` (host or domain, path and scheme as
    // RFC 6265 section 5.4 matches them).
    bool matches(const QUrl &url) const;

    friend bool operator==(const StoredCookie &, const StoredCookie &) = default;
};

// Reads one Set-Cookie line of an answer to a request for `requestUrl` (RFC 6265 section 5.2):
// name=value first, then the attributes Domain, Path and Secure; the others (Expires, Max-Age,
// HttpOnly, SameSite…) are read past. A line without a name, or whose Domain the request host
// does not belong to, fails with a description that never repeats the line.
foundation::Either<QString, StoredCookie> parseSetCookie(const QByteArray &line, const QUrl &requestUrl);

// RFC 6265's default path of a request path: up to, not including, its last "/"; "/" when that
// leaves nothing or the path does not start with "/".
QString defaultCookiePath(const QString &requestPath);

} // namespace tovrik
