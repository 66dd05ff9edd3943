/*
 * Decodes tagged values by moving one position forward through a block of bytes; the primitive
 * reads check what is left through require() before touching it. read() takes a tag and decodes
 * the built-in kinds itself, while tags from kFirstTypeTag on go to the registered adapter. The
 * adapter gets this same reader, so values nested in a record share its position and depth count.
 * After an exception the position may lie inside a value, so reading cannot simply go on.
 */
#include "tovrik/infrastructure/local_storage/box_reader.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_tags.h"

#include <QtEndian>

#include <cstring>

namespace tovrik {

namespace {

// Counts the nesting of values being read; too deep a nesting is refused before the stack is.
class DepthGuard {
public:
    explicit DepthGuard(int &depth) : m_depth(depth)
    {
        // Depth 64 still passes and 65 is refused.
        if (++m_depth > BoxReader::kMaxDepth) {
            // A constructor that throws gets no destructor call, so the count is taken back by
            // hand.
            --m_depth;
            throw BoxCorruptDataError(QStringLiteral("Values are nested too deeply"));
        }
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

} // namespace

void BoxReader::require(qsizetype count) const
{
    // A size above 2147483647 turns negative where qsizetype has 32 bits, hence the first test.
    if (count < 0 || count > availableBytes())
        throw BoxOutOfDataError();
}

quint8 BoxReader::readByte()
{
    require(1);
    return static_cast<quint8>(m_bytes[m_position++]);
}

quint32 BoxReader::readUint32()
{
    require(4);
    const quint32 value = qFromLittleEndian<quint32>(m_bytes.data() + m_position);
    m_position += 4;
    return value;
}

qint64 BoxReader::readInt64()
{
    require(8);
    const qint64 value = qFromLittleEndian<qint64>(m_bytes.data() + m_position);
    m_position += 8;
    return value;
}

QString BoxReader::readString()
{
    const quint32 size = readUint32();
    require(static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(m_bytes.data() + m_position, static_cast<qsizetype>(size));
    m_position += static_cast<qsizetype>(size);
    return text;
}

// With 40 bytes left and a minimum size of 12, a count of 3 passes and 4 is refused.
qsizetype BoxReader::readCount(qsizetype minimumSize)
{
    const auto count = static_cast<qsizetype>(readUint32());
    // Refuse a count the remaining bytes cannot hold before reserving room for it.
    if (count > availableBytes() / minimumSize)
        throw BoxOutOfDataError();
    return count;
}

BoxValue BoxReader::read()
{
    using namespace box_tags;
    // Held until this value is complete, so list elements and record fields read meanwhile count
    // as one level deeper.
    DepthGuard guard(m_depth);
    const quint8 tag = readByte();
    switch (tag) {
    case kNull:
        return BoxValue();
    case kFlag:
        return BoxValue::flag(readByte() != 0);
    case kInteger:
        return BoxValue::integer(readInt64());
    case kNumber: {
        const qint64 bits = readInt64();
        double number = 0;
        // Copies the bit pattern; a numeric cast would turn the stored bits of 1.5 into an integer
        // near 4.6e18.
        std::memcpy(&number, &bits, sizeof number);
        return BoxValue::number(number);
    }
    case kText:
        return BoxValue::text(readString());
    case kDateTime: {
        const qint64 micros = readInt64();
        const bool utc = readByte() != 0;
        // Beyond the range a date-time can show, formatting it would overflow.
        if (!foundation::DateTime::isInRange(micros))
            throw BoxCorruptDataError(QStringLiteral("Date-time out of range: %1 microseconds").arg(micros));
        return BoxValue::dateTime(foundation::DateTime::fromMicrosecondsSinceEpoch(micros, utc));
    }
    case kTextList:
    case kTextSet: {
        // An empty text still takes the 4 bytes of its length.
        const qsizetype count = readCount(4);
        QStringList texts;
        texts.reserve(reservationFor<QString>(count));
        for (qsizetype i = 0; i < count; ++i)
            texts.append(readString());
        return tag == kTextList ? BoxValue::textList(std::move(texts)) : BoxValue::textSet(texts);
    }
    case kValueList: {
        // The shortest element is a null, which is its tag byte alone.
        const qsizetype count = readCount(1);
        QList<BoxValue> values;
        values.reserve(reservationFor<BoxValue>(count));
        for (qsizetype i = 0; i < count; ++i)
            values.append(read());
        return BoxValue::valueList(std::move(values));
    }
    case kTextIntMap: {
        // Each entry takes at least 12 bytes: 4 for the key's length and 8 for the integer.
        const qsizetype count = readCount(12);
        BoxValue::TextIntEntries entries;
        entries.reserve(reservationFor<BoxValue::TextIntEntries::value_type>(count));
        for (qsizetype i = 0; i < count; ++i) {
            QString key = readString();
            entries.append({std::move(key), readInt64()});
        }
        return BoxValue::textIntMap(entries);
    }
    default:
        break;
    }
    // Without this check such a tag would give a negative type id and be reported as an
    // unregistered type instead of corrupt data.
    if (tag < kFirstTypeTag)
        throw BoxCorruptDataError(QStringLiteral("Cannot read, unknown value tag %1").arg(tag));
    const int typeId = tag - kFirstTypeTag;
    const BoxTypeAdapter *adapter = m_adapters.forTypeId(typeId);
    if (!adapter)
        throw BoxUnknownTypeError(typeId);
    return BoxValue::objectOf(adapter->readAny(*this), typeId);
}

} // namespace tovrik
