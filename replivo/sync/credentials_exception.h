#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// The sync client has no credentials for the sync service ("Not logged in").
class CredentialsException : public std::runtime_error {
public:
    explicit CredentialsException(const QString &message)
        : std::runtime_error(("CredentialsException: " + message).toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace replivo
