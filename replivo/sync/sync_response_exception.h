#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace replivo {

// The sync service answered with another status than the request expects.
class SyncResponseException : public std::runtime_error {
public:
    SyncResponseException(int statusCode, const QString &description);

    int statusCode() const { return m_statusCode; }
    const QString &description() const { return m_description; }

    // From a response's status, reason phrase and body: the reason phrase, with the service's
    // error description ("<code>(<name>): <description>, <details>") or else the whole body when
    // the body is JSON, and alone when it is not.
    static SyncResponseException fromResponse(int statusCode, const QString &reasonPhrase, const QByteArray &body);

private:
    int m_statusCode;
    QString m_description;
};

} // namespace replivo
