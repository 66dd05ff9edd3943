#pragma once

#include "tovrik/infrastructure/backend/http/stored_cookie.h"

#include "foundation/logging/logger.h"

#include <QList>
#include <QString>

#include <optional>

namespace tovrik {

// The backend's cookies, kept in memory and in one file inside `directory` so that the session
// survives restarts. The directory is made (mode 0700) when the jar first writes; the file is
// replaced atomically on every change and readable by its owner only (0600). A file that cannot
// be read or understood makes the jar start empty, with one warning, and is overwritten by the
// next change. Confined to the thread that uses it; loaded with the first call.
class PersistentCookieJar {
public:
    static inline const QString kFileName = QStringLiteral("cookies.json");

    // `logger` hears the warning of an unreadable file; it never sees a cookie value.
    PersistentCookieJar(QString directory, foundation::LoggerPtr logger);

    const QString &directory() const { return m_directory; }

    // The cookies that go with a request for `url`, longer paths first, then in the order they
    // were first stored.
    QList<StoredCookie> cookiesFor(const QUrl &url);
    // Stores `cookie` in place of one in the same slot (domain, path, name), or after the others.
    // Throws std::runtime_error when the file cannot be written; the cookie is then kept in memory.
    void save(const StoredCookie &cookie);
    // Forgets every cookie, in memory and on disk. Throws std::runtime_error when the file stays.
    void clear();

private:
    void ensureLoaded();
    void persist() const;

    QString m_directory;
    foundation::LoggerPtr m_logger;
    std::optional<QList<StoredCookie>> m_cookies;
};

} // namespace tovrik
