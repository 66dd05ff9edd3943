/*
 * Parses a Set-Cookie line into a StoredCookie and decides whether a stored cookie goes with a
 * URL. The two sides share domainMatches, so a Domain accepted while parsing is judged by the same
 * rule when sending. Host and domain comparisons are case-sensitive and rely on parsing and
 * matching to lower both first.
 */
#include "tovrik/infrastructure/backend/http/stored_cookie.h"

#include <QHostAddress>

namespace tovrik {

namespace {

// Text that QHostAddress cannot parse yields a null address, so the test needs no name lookup.
bool isIpAddress(const QString &host)
{
    return !QHostAddress(host).isNull();
}

// RFC 6265 5.1.3.
bool domainMatches(const QString &host, const QString &domain)
{
    if (host == domain)
        return true;
    return host.endsWith(u'.' + domain) && !isIpAddress(host);
}

// RFC 6265 5.1.4.
bool pathMatches(const QString &requestPath, const QString &cookiePath)
{
    const QString path = requestPath.isEmpty() ? QStringLiteral("/") : requestPath;
    if (path == cookiePath)
        return true;
    if (!path.startsWith(cookiePath))
        return false;
    // at() stays in range: path starts with cookiePath and is not equal to it, hence longer.
    // Cookie path "/api" covers "/api/x" but not "/apix".
    return cookiePath.endsWith(u'/') || path.at(cookiePath.size()) == u'/';
}

} // namespace

QString defaultCookiePath(const QString &requestPath)
{
    if (!requestPath.startsWith(u'/'))
        return QStringLiteral("/");
    const qsizetype last = requestPath.lastIndexOf(u'/');
    // "/auth/session" has its last slash at 5 and gives "/auth"; "/login" has it at 0 and gives
    // "/".
    return last <= 0 ? QStringLiteral("/") : requestPath.left(last);
}

bool StoredCookie::matches(const QUrl &url) const
{
    const QString host = url.host().toLower();
    const bool hostOk = hostOnly ? host == domain : domainMatches(host, domain);
    if (!hostOk || !pathMatches(url.path(), path))
        return false;
    return !secure || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

foundation::Either<QString, StoredCookie> parseSetCookie(const QByteArray &line, const QUrl &requestUrl)
{
    using Result = foundation::Either<QString, StoredCookie>;
    const QList<QByteArray> parts = line.split(';');
    const QByteArray pair = parts.first();
    // Only the first "=" separates, so "a=b=c" is the name a with the value "b=c".
    const qsizetype equals = pair.indexOf('=');
    if (equals < 0)
        return Result::left(QStringLiteral("no name-value pair"));
    StoredCookie cookie;
    cookie.name = QString::fromUtf8(pair.left(equals).trimmed());
    cookie.value = QString::fromUtf8(pair.mid(equals + 1).trimmed());
    if (cookie.name.isEmpty())
        return Result::left(QStringLiteral("empty cookie name"));

    const QString host = requestUrl.host().toLower();
    QString domainAttribute;
    QString pathAttribute;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray attribute = parts.at(i).trimmed();
        const qsizetype eq = attribute.indexOf('=');
        const QByteArray attributeName = (eq < 0 ? attribute : attribute.left(eq)).trimmed().toLower();
        const QString attributeValue = eq < 0 ? QString() : QString::fromUtf8(attribute.mid(eq + 1).trimmed());
        if (attributeName == "domain") {
            QString domain = attributeValue;
            if (domain.startsWith(u'.'))
                domain.remove(0, 1);
            // An empty Domain is passed over and leaves an earlier one standing, whereas a later
            // Path replaces the earlier one even when empty.
            if (!domain.isEmpty())
                domainAttribute = domain.toLower();
        } else if (attributeName == "path") {
            pathAttribute = attributeValue;
        } else if (attributeName == "secure") {
            cookie.secure = true;
        }
    }

    if (domainAttribute.isEmpty()) {
        cookie.domain = host;
        cookie.hostOnly = true;
    } else {
        if (!domainMatches(host, domainAttribute))
            return Result::left(QStringLiteral("the cookie's domain does not cover the request host"));
        cookie.domain = domainAttribute;
        cookie.hostOnly = false;
    }
    // A Path that is missing or does not start with "/" falls back to the folder of the request
    // path.
    cookie.path = pathAttribute.startsWith(u'/') ? pathAttribute : defaultCookiePath(requestUrl.path());
    return Result::right(cookie);
}

} // namespace tovrik
