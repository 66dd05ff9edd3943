#pragma once

#include "tovrik/infrastructure/local_storage/box_reader.h"
#include "tovrik/infrastructure/local_storage/box_writer.h"

#include <QHash>
#include <QList>

#include <optional>
#include <utility>

namespace tovrik {

// Writes a record frame: one byte counting the fields, then for each field its number byte and
// its tagged value, in the order the fields were added (absent values as null).
class BoxRecordWriter {
public:
    BoxRecordWriter &field(quint8 number, BoxValue value)
    {
        m_fields.append({number, std::move(value)});
        return *this;
    }

    void writeTo(BoxWriter &writer) const;

private:
    QList<std::pair<quint8, BoxValue>> m_fields;
};

// The fields of a record frame read back, by number; a later pair with the same number replaces
// an earlier one, numbers nobody asks for are ignored. The typed getters convert a field to the
// kind it must have (BoxTypeConversionError otherwise); a missing or null field gives the default
// or nothing, and for a required field fails.
class BoxRecordFields {
public:
    // Reads the count byte and the pairs. `recordName` names the record in error messages.
    static BoxRecordFields read(BoxReader &reader, const char *recordName);

    // The raw value; null when missing.
    BoxValue value(int number) const;

    std::optional<QString> optionalText(int number) const;
    QString requiredText(int number) const;
    bool flag(int number, bool fallback) const;
    std::optional<bool> optionalFlag(int number) const;
    qint64 integer(int number, qint64 fallback) const;
    std::optional<qint64> optionalInteger(int number) const;
    // An integer that must fit an int.
    int int32(int number, int fallback) const;
    std::optional<int> optionalInt32(int number) const;
    std::optional<foundation::DateTime> optionalDateTime(int number) const;
    foundation::DateTime requiredDateTime(int number) const;
    std::optional<QStringList> optionalTextList(int number) const;
    // A missing list reads as an empty one.
    QStringList textList(int number) const;
    QStringList textSet(int number) const;
    BoxValue::TextIntEntries textIntMap(int number) const;

    template <typename T>
    std::optional<T> optionalObject(int number) const
    {
        return convert<std::optional<T>>(number, std::nullopt, [](const BoxValue &v) { return v.toObject<T>(); });
    }
    template <typename T>
    T object(int number, const T &fallback) const
    {
        return convert<T>(number, fallback, [](const BoxValue &v) { return v.toObject<T>(); });
    }
    template <typename T>
    T requiredObject(int number) const
    {
        const BoxValue v = required(number);
        return wrap<T>(number, [&v] { return v.toObject<T>(); });
    }
    // A list whose elements are values of T, each tagged with T's type id.
    template <typename T>
    std::optional<QList<T>> optionalObjectList(int number) const
    {
        return convert<std::optional<QList<T>>>(number, std::nullopt, [](const BoxValue &v) { return objects<T>(v); });
    }
    template <typename T>
    QList<T> objectList(int number) const
    {
        return convert<QList<T>>(number, {}, [](const BoxValue &v) { return objects<T>(v); });
    }

private:
    template <typename T>
    static QList<T> objects(const BoxValue &list)
    {
        QList<T> out;
        for (const BoxValue &element : list.toValueList())
            out.append(element.toObject<T>());
        return out;
    }

    BoxValue required(int number) const;

    template <typename R, typename F>
    R convert(int number, R fallback, F f) const
    {
        const BoxValue v = value(number);
        if (v.isNull())
            return fallback;
        return wrap<R>(number, [&] { return R(f(v)); });
    }

    // Names the record and field in a conversion failure.
    template <typename R, typename F>
    R wrap(int number, F f) const
    {
        try {
            return f();
        } catch (const BoxTypeConversionError &e) {
            throw fieldError(number, e);
        }
    }
    BoxTypeConversionError fieldError(int number, const BoxTypeConversionError &e) const;

    const char *m_recordName = "";
    QHash<int, BoxValue> m_values;
};

} // namespace tovrik
