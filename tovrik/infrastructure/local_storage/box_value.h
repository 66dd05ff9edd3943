#pragma once

#include "foundation/date_time.h"
#include "tovrik/infrastructure/local_storage/box_errors.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <any>
#include <memory>
#include <optional>
#include <variant>

namespace tovrik {

// One value as the box store holds it: an absent value (null), a primitive of the store's own
// kinds, or a value of an application type that a registered adapter encodes.
//
// The to...() readers convert to the kind a field requires and throw BoxTypeConversionError when
// the value is of another kind.
class BoxValue {
public:
    enum class Kind { null, flag, integer, number, text, dateTime, textList, valueList, textSet, textIntMap, object };

    using TextIntEntries = QList<QPair<QString, qint64>>;

    // The null value.
    BoxValue() = default;

    static BoxValue flag(bool value);
    static BoxValue integer(qint64 value);
    static BoxValue number(double value);
    static BoxValue text(QString value);
    static BoxValue dateTime(foundation::DateTime value);
    static BoxValue textList(QStringList values);
    static BoxValue valueList(QList<BoxValue> values);
    // Members in insertion order; a repeated member keeps its first place.
    static BoxValue textSet(const QStringList &members);
    // Entries in insertion order; a repeated key keeps its first place and takes the later value.
    static BoxValue textIntMap(const TextIntEntries &entries);
    // A value of an application type; writing it needs an adapter registered for that type.
    template <typename T>
    static BoxValue object(T value)
    {
        return objectOf(std::any(std::move(value)), -1);
    }
    // As read from storage, with the type id it was tagged with.
    static BoxValue objectOf(std::any value, int typeId);

    // An absent optional becomes null.
    template <typename T, typename Make>
    static BoxValue optional(const std::optional<T> &value, Make make)
    {
        return value ? make(*value) : BoxValue();
    }

    Kind kind() const;
    bool isNull() const { return kind() == Kind::null; }
    // The kind in words, for error messages ("text", "flag", "value of type id 5"...).
    QString kindName() const;

    bool toFlag() const;
    // An integer, or a number with its fraction dropped.
    qint64 toInteger() const;
    double toNumber() const;
    QString toText() const;
    foundation::DateTime toDateTime() const;
    // A list of texts, or a list of values that are all texts.
    QStringList toTextList() const;
    // Any list; the members of a list of texts as text values.
    QList<BoxValue> toValueList() const;
    // A set of texts, or a list of texts taken as a set.
    QStringList toTextSet() const;
    TextIntEntries toTextIntMap() const;

    // The type id an object value was read with (-1 when made in code or not an object).
    int objectTypeId() const;
    const std::any &objectValue() const;

    template <typename T>
    T toObject() const
    {
        const std::any &value = objectValue();
        if (const T *typed = std::any_cast<T>(&value))
            return *typed;
        throw conversionError("a value of the required type");
    }

    // The failure of converting this value to `wanted`.
    [[nodiscard]] BoxTypeConversionError conversionError(const char *wanted) const;

private:
    struct TextSet {
        QStringList members;
    };
    struct TextIntMap {
        TextIntEntries entries;
    };
    struct Object {
        std::shared_ptr<const std::any> value;
        int typeId = -1;
    };
    using Values = std::shared_ptr<const QList<BoxValue>>;
    using Data = std::variant<std::monostate, bool, qint64, double, QString, foundation::DateTime, QStringList, Values,
                              TextSet, TextIntMap, Object>;

    explicit BoxValue(Data data) : m_data(std::move(data)) {}

    Data m_data;
};

} // namespace tovrik
