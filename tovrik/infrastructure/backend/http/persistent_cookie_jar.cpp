/*
 * Keeps a cookie list that is read from a JSON file on first use, answered from memory afterwards
 * and written back whole by each save. cookiesFor and save go through ensureLoaded, which fills
 * m_cookies; persist dereferences that optional and so may run only after it. clear skips the load
 * and sets an empty list itself. decode and encode must agree on keys and types, since one entry
 * that decode refuses makes the next start empty.
 */
#include "tovrik/infrastructure/backend/http/persistent_cookie_jar.h"

#include "foundation/ordered_json.h"
#include "foundation/whole_file.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace tovrik {

namespace {

using foundation::OrderedJson;

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyDirectory = kOwnerOnlyFile | QFileDevice::ExeOwner;

// All or nothing: one malformed entry refuses the whole file. std::nullopt means not understood,
// while an empty "cookies" array is a valid empty list.
std::optional<QList<StoredCookie>> decode(const QByteArray &bytes)
{
    const auto parsed = foundation::parseJson(bytes);
    if (parsed.isLeft() || !parsed.right().is_object())
        return std::nullopt;
    const OrderedJson &root = parsed.right();
    const auto list = root.find("cookies");
    if (list == root.end() || !list->is_array())
        return std::nullopt;
    QList<StoredCookie> cookies;
    for (const OrderedJson &entry : *list) {
        if (!entry.is_object())
            return std::nullopt;
        const auto text = [&entry](const char *key) { return foundation::jsonToQString(entry.value(key, OrderedJson())); };
        // Accepts JSON booleans only; a missing key, 1 or "true" gives std::nullopt and so refuses
        // the file.
        const auto flag = [&entry](const char *key) -> std::optional<bool> {
            const auto found = entry.find(key);
            return found != entry.end() && found->is_boolean() ? std::optional<bool>(found->get<bool>()) : std::nullopt;
        };
        const auto name = text("name"), value = text("value"), domain = text("domain"), path = text("path");
        const auto hostOnly = flag("hostOnly"), secure = flag("secure");
        // Only the name must be non-empty; an empty value, domain or path passes.
        if (!name || name->isEmpty() || !value || !domain || !path || !hostOnly || !secure)
            return std::nullopt;
        cookies.append(StoredCookie{*name, *value, *domain, *path, *hostOnly, *secure});
    }
    return cookies;
}

QByteArray encode(const QList<StoredCookie> &cookies)
{
    OrderedJson list = OrderedJson::array();
    for (const StoredCookie &c : cookies) {
        list.push_back(OrderedJson{{"name", c.name.toStdString()},
                                   {"value", c.value.toStdString()},
                                   {"domain", c.domain.toStdString()},
                                   {"path", c.path.toStdString()},
                                   {"hostOnly", c.hostOnly},
                                   {"secure", c.secure}});
    }
    return foundation::toCompactUtf8(OrderedJson{{"version", 1}, {"cookies", list}});
}

} // namespace

PersistentCookieJar::PersistentCookieJar(QString directory, foundation::LoggerPtr logger)
    : m_directory(std::move(directory)), m_logger(std::move(logger))
{
}

void PersistentCookieJar::ensureLoaded()
{
    // A set optional means loaded, even when the list is empty, so the file is read at most once.
    if (m_cookies)
        return;
    QFile file(QDir(m_directory).filePath(kFileName));
    // Having no file yet is the normal first start, so it brings no warning.
    if (!file.exists()) {
        m_cookies = QList<StoredCookie>();
        return;
    }
    std::optional<QList<StoredCookie>> loaded;
    if (file.open(QIODevice::ReadOnly))
        loaded = decode(file.readAll());
    if (!loaded && m_logger)
        m_logger->warning(QStringLiteral("[CookieHttpClient] Cookie store could not be read; starting with no cookies"));
    m_cookies = loaded.value_or(QList<StoredCookie>());
}

QList<StoredCookie> PersistentCookieJar::cookiesFor(const QUrl &url)
{
    ensureLoaded();
    QList<StoredCookie> found;
    for (const StoredCookie &cookie : *m_cookies) {
        if (cookie.matches(url))
            found.append(cookie);
    }
    // A stable sort keeps the storing order among equal lengths: "/", "/api", "/app" come out as
    // "/api", "/app", "/".
    std::stable_sort(found.begin(), found.end(),
                     [](const StoredCookie &a, const StoredCookie &b) { return a.path.size() > b.path.size(); });
    return found;
}

void PersistentCookieJar::save(const StoredCookie &cookie)
{
    ensureLoaded();
    // Overwriting in place keeps the cookie's position, and with it its rank among cookies of
    // equal path length.
    const auto slot = std::find_if(m_cookies->begin(), m_cookies->end(), [&](const StoredCookie &c) { return c.sameSlot(cookie); });
    if (slot != m_cookies->end())
        *slot = cookie;
    else
        m_cookies->append(cookie);
    persist();
}

void PersistentCookieJar::clear()
{
    // Memory is emptied before the file is touched, so a failed removal still leaves this jar with
    // nothing to send.
    m_cookies = QList<StoredCookie>();
    QFile file(QDir(m_directory).filePath(kFileName));
    if (file.exists() && !file.remove())
        throw std::runtime_error("the cookie store could not be removed: " + file.errorString().toStdString());
}

void PersistentCookieJar::persist() const
{
    if (!QDir().mkpath(m_directory))
        throw std::runtime_error("the cookie folder could not be made");
    // Repeated on each write, so that a folder that already existed is covered too, and done
    // before the cookies are written into it.
    QFile::setPermissions(m_directory, kOwnerOnlyDirectory);
    const QString path = QDir(m_directory).filePath(kFileName);
    foundation::writeWholeFile(path, encode(*m_cookies), kOwnerOnlyFile);
}

} // namespace tovrik
