/*
 * Stores a record as a count byte followed by pairs of field number and tagged value, and gives
 * the fields back by number in the type asked for. read() collects the whole record first, so the
 * getters do not depend on the stored order, and a field with an unknown number is simply never
 * asked for. The optional and defaulted getters hand convert() a fallback, while the required ones
 * go through required() and then wrap().
 */
#include "tovrik/infrastructure/local_storage/box_record.h"

#include <limits>

namespace tovrik {

void BoxRecordWriter::writeTo(BoxWriter &writer) const
{
    // One byte holds the count, so a record can have at most 255 fields.
    writer.writeByte(static_cast<quint8>(m_fields.size()));
    for (const auto &[number, value] : m_fields) {
        writer.writeByte(number);
        writer.write(value);
    }
}

BoxRecordFields BoxRecordFields::read(BoxReader &reader, const char *recordName)
{
    BoxRecordFields fields;
    fields.m_recordName = recordName;
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        const int number = reader.readByte();
        // When a number occurs twice, the later value is the one value() returns.
        fields.m_values.insert(number, reader.read());
    }
    return fields;
}

BoxValue BoxRecordFields::value(int number) const
{
    // An absent number gives a default BoxValue, which is null, so a missing field and a stored
    // null look the same to the callers.
    return m_values.value(number);
}

BoxValue BoxRecordFields::required(int number) const
{
    const BoxValue v = value(number);
    if (v.isNull())
        throw BoxTypeConversionError(
            QStringLiteral("%1: required field %2 is missing or null").arg(QLatin1String(m_recordName), QString::number(number)));
    return v;
}

// Returns the error for the caller to throw, with the place put before the original text, as in
// "Name, field 3: The integer 5000000000 is out of range".
BoxTypeConversionError BoxRecordFields::fieldError(int number, const BoxTypeConversionError &e) const
{
    return BoxTypeConversionError(
        QStringLiteral("%1, field %2: %3").arg(QLatin1String(m_recordName), QString::number(number), QString::fromUtf8(e.what())));
}

std::optional<QString> BoxRecordFields::optionalText(int number) const
{
    return convert<std::optional<QString>>(number, std::nullopt, [](const BoxValue &v) { return v.toText(); });
}

QString BoxRecordFields::requiredText(int number) const
{
    // Stays outside wrap() because the error of required() names the record and field already.
    const BoxValue v = required(number);
    return wrap<QString>(number, [&v] { return v.toText(); });
}

bool BoxRecordFields::flag(int number, bool fallback) const
{
    return convert<bool>(number, fallback, [](const BoxValue &v) { return v.toFlag(); });
}

std::optional<bool> BoxRecordFields::optionalFlag(int number) const
{
    return convert<std::optional<bool>>(number, std::nullopt, [](const BoxValue &v) { return v.toFlag(); });
}

qint64 BoxRecordFields::integer(int number, qint64 fallback) const
{
    return convert<qint64>(number, fallback, [](const BoxValue &v) { return v.toInteger(); });
}

std::optional<qint64> BoxRecordFields::optionalInteger(int number) const
{
    return convert<std::optional<qint64>>(number, std::nullopt, [](const BoxValue &v) { return v.toInteger(); });
}

namespace {

// Checks the range before narrowing, since a bare cast would quietly turn 4294967297 into 1.
int toInt32(const BoxValue &v)
{
    const qint64 value = v.toInteger();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw BoxTypeConversionError(QStringLiteral("The integer %1 is out of range").arg(value));
    return static_cast<int>(value);
}

} // namespace

int BoxRecordFields::int32(int number, int fallback) const
{
    return convert<int>(number, fallback, toInt32);
}

std::optional<int> BoxRecordFields::optionalInt32(int number) const
{
    return convert<std::optional<int>>(number, std::nullopt, toInt32);
}

std::optional<foundation::DateTime> BoxRecordFields::optionalDateTime(int number) const
{
    return convert<std::optional<foundation::DateTime>>(number, std::nullopt,
                                                        [](const BoxValue &v) { return v.toDateTime(); });
}

foundation::DateTime BoxRecordFields::requiredDateTime(int number) const
{
    const BoxValue v = required(number);
    return wrap<foundation::DateTime>(number, [&v] { return v.toDateTime(); });
}

std::optional<QStringList> BoxRecordFields::optionalTextList(int number) const
{
    return convert<std::optional<QStringList>>(number, std::nullopt, [](const BoxValue &v) { return v.toTextList(); });
}

// The fallback is an empty list, so a caller that must tell a missing list from an empty one needs
// optionalTextList(). textSet() and textIntMap() have an empty fallback too.
QStringList BoxRecordFields::textList(int number) const
{
    return convert<QStringList>(number, {}, [](const BoxValue &v) { return v.toTextList(); });
}

QStringList BoxRecordFields::textSet(int number) const
{
    return convert<QStringList>(number, {}, [](const BoxValue &v) { return v.toTextSet(); });
}

BoxValue::TextIntEntries BoxRecordFields::textIntMap(int number) const
{
    return convert<BoxValue::TextIntEntries>(number, {}, [](const BoxValue &v) { return v.toTextIntMap(); });
}

} // namespace tovrik
