#pragma once

#include "tovrik/infrastructure/local_storage/box_adapter_registry.h"
#include "tovrik/infrastructure/local_storage/box_value.h"

#include <QByteArray>

namespace tovrik {

// Appends values in the store's encoding: every value starts with a one-byte tag naming its kind
// (or the type id of an application type, whose adapter writes the rest).
class BoxWriter {
public:
    explicit BoxWriter(const BoxAdapterRegistry &adapters) : m_adapters(adapters) {}

    // One raw byte at the current position (adapters' count bytes, field numbers, enum members).
    void writeByte(quint8 byte) { m_bytes.append(static_cast<char>(byte)); }
    // One tagged value. A value of an application type without an adapter fails with BoxError.
    void write(const BoxValue &value);

    const QByteArray &bytes() const { return m_bytes; }

private:
    void writeUint32(quint32 value);
    void writeInt64(qint64 value);
    void writeString(const QString &text);

    const BoxAdapterRegistry &m_adapters;
    QByteArray m_bytes;
};

} // namespace tovrik
