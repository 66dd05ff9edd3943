#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace replivo {

// Splits a body of concatenated BSON documents into whole documents, whatever the chunks. Each
// document starts with its length (signed 32-bit little-endian, the prefix included).
class BsonSplitter {
public:
    // The documents that `chunk` completes, length prefix included. Throws
    // PowerSyncProtocolException "Invalid length for bson: <n>" for a length below 9 bytes and
    // for a document above 16 MiB.
    QList<QByteArray> add(QByteArrayView chunk);
    // At the end of the body: throws "Pending data when stream was closed" for a partial document.
    void finish() const;

private:
    char m_lengthBuffer[4] = {};
    qsizetype m_remaining = 4;
    std::optional<QByteArray> m_pending;
};

} // namespace replivo
