#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// The sync stream broke its framing: a bad BSON length, data left at its end, an oversized line.
class PowerSyncProtocolException : public std::runtime_error {
public:
    explicit PowerSyncProtocolException(const QString &message)
        : std::runtime_error(("SyncProtocolException: " + message).toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace replivo
