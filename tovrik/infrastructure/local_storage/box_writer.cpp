/*
 * Turns box values into bytes by appending to one growing buffer. write puts down a tag for the
 * kind and then the payload, calling itself for the elements of a list and handing application
 * types to their adapter, which appends to the same writer. Counts and lengths go before the data
 * they describe, so a reader knows how much follows.
 */
#include "tovrik/infrastructure/local_storage/box_writer.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_tags.h"

#include <QtEndian>

#include <cstring>

namespace tovrik {

void BoxWriter::writeUint32(quint32 value)
{
    char bytes[4];
    // The byte order is fixed whatever the machine: 258 becomes 02 01 00 00.
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, 4);
}

void BoxWriter::writeInt64(qint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, 8);
}

void BoxWriter::writeString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" is written as length 2, then C3 A9.
    writeUint32(static_cast<quint32>(utf8.size()));
    m_bytes.append(utf8);
}

void BoxWriter::write(const BoxValue &value)
{
    using namespace box_tags;
    switch (value.kind()) {
    case BoxValue::Kind::null:
        writeByte(kNull);
        return;
    case BoxValue::Kind::flag:
        writeByte(kFlag);
        writeByte(value.toFlag() ? 1 : 0);
        return;
    case BoxValue::Kind::integer:
        writeByte(kInteger);
        writeInt64(value.toInteger());
        return;
    case BoxValue::Kind::number: {
        writeByte(kNumber);
        const double number = value.toNumber();
        qint64 bits = 0;
        // Copies the bit pattern, so fractions, NaN and negative zero are kept. A cast to qint64
        // would turn 1.5 into 1.
        std::memcpy(&bits, &number, sizeof bits);
        writeInt64(bits);
        return;
    }
    case BoxValue::Kind::text:
        writeByte(kText);
        writeString(value.toText());
        return;
    case BoxValue::Kind::dateTime: {
        const foundation::DateTime dateTime = value.toDateTime();
        writeByte(kDateTime);
        writeInt64(dateTime.microsecondsSinceEpoch());
        writeByte(dateTime.isUtc() ? 1 : 0);
        return;
    }
    case BoxValue::Kind::textList:
    case BoxValue::Kind::textSet: {
        // Lists and sets of texts share one layout, so the tag alone tells them apart.
        const QStringList texts = value.kind() == BoxValue::Kind::textList ? value.toTextList() : value.toTextSet();
        writeByte(value.kind() == BoxValue::Kind::textList ? kTextList : kTextSet);
        writeUint32(static_cast<quint32>(texts.size()));
        for (const QString &text : texts)
            writeString(text);
        return;
    }
    case BoxValue::Kind::valueList: {
        const QList<BoxValue> values = value.toValueList();
        writeByte(kValueList);
        writeUint32(static_cast<quint32>(values.size()));
        // Each element carries its own tag, so a list may mix kinds and hold nulls or further
        // lists.
        for (const BoxValue &element : values)
            write(element);
        return;
    }
    case BoxValue::Kind::textIntMap: {
        const BoxValue::TextIntEntries entries = value.toTextIntMap();
        writeByte(kTextIntMap);
        writeUint32(static_cast<quint32>(entries.size()));
        for (const auto &entry : entries) {
            writeString(entry.first);
            writeInt64(entry.second);
        }
        return;
    }
    case BoxValue::Kind::object: {
        const std::any &object = value.objectValue();
        // The lookup goes by the C++ type held, not by the id the value was read with. It comes
        // before the tag, so a missing adapter adds no byte for this object, though bytes of an
        // enclosing value are already in the buffer.
        const BoxTypeAdapter *adapter = m_adapters.forValueType(object.type());
        if (!adapter)
            throw BoxError(QStringLiteral("Cannot write, unknown type: %1. Is its adapter registered?")
                               .arg(QString::fromLatin1(object.type().name())));
        // Type id 5 gives tag 37. A byte ends at 255, which leaves room for ids up to 223.
        writeByte(static_cast<quint8>(kFirstTypeTag + adapter->typeId()));
        adapter->writeAny(*this, object);
        return;
    }
    }
}

} // namespace tovrik
