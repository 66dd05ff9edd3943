#pragma once

#include "tovrik/infrastructure/local_storage/box_adapter_registry.h"
#include "tovrik/infrastructure/local_storage/box_value.h"

#include <QByteArrayView>

#include <algorithm>

namespace tovrik {

// Reads values in the store's encoding from a block of bytes. Never reads past its end: data
// that ends too early fails with BoxOutOfDataError, a tag naming an unregistered type id with
// BoxUnknownTypeError, other malformed data with BoxCorruptDataError.
class BoxReader {
public:
    // Values nested deeper than this (lists in lists, records in records) count as corrupt.
    static constexpr int kMaxDepth = 64;

    BoxReader(QByteArrayView bytes, const BoxAdapterRegistry &adapters) : m_bytes(bytes), m_adapters(adapters) {}

    quint8 readByte();
    // One tagged value.
    BoxValue read();

    qsizetype position() const { return m_position; }
    qsizetype availableBytes() const { return m_bytes.size() - m_position; }

private:
    void require(qsizetype count) const;
    quint32 readUint32();
    qint64 readInt64();
    QString readString();
    // A count of elements each at least `minimumSize` bytes long, checked against what is left.
    qsizetype readCount(qsizetype minimumSize);
    // The room to reserve for `count` elements of T: a count is only a claim until its elements
    // are read, so no more than what the remaining bytes could hold in memory (decoded elements
    // take more room than their bytes; the rest grows as they are read).
    template <typename T>
    qsizetype reservationFor(qsizetype count) const
    {
        return std::min(count, availableBytes() / static_cast<qsizetype>(sizeof(T)));
    }

    QByteArrayView m_bytes;
    const BoxAdapterRegistry &m_adapters;
    qsizetype m_position = 0;
    int m_depth = 0;
};

} // namespace tovrik
