/*
 * Builds box values of each kind and reads them back, converting where two kinds are close enough.
 * The factories fix the variant alternative, which in turn is the value's kind. The readers test
 * for the wanted alternative first, then for related ones, and otherwise throw the error made by
 * conversionError. Sets and maps are freed of duplicates when they are built, so their readers can
 * return the stored lists as they are.
 */
#include "tovrik/infrastructure/local_storage/box_value.h"

#include <QSet>

#include <cmath>

namespace tovrik {

BoxValue BoxValue::flag(bool value) { return BoxValue(Data(value)); }
BoxValue BoxValue::integer(qint64 value) { return BoxValue(Data(value)); }
BoxValue BoxValue::number(double value) { return BoxValue(Data(value)); }
BoxValue BoxValue::text(QString value) { return BoxValue(Data(std::move(value))); }
BoxValue BoxValue::dateTime(foundation::DateTime value) { return BoxValue(Data(value)); }
BoxValue BoxValue::textList(QStringList values) { return BoxValue(Data(std::move(values))); }

BoxValue BoxValue::valueList(QList<BoxValue> values)
{
    // Copies of the value share this list through the pointer. It is const, so no copy can change
    // what the others see.
    return BoxValue(Data(std::make_shared<const QList<BoxValue>>(std::move(values))));
}

BoxValue BoxValue::textSet(const QStringList &members)
{
    TextSet set;
    // The hash set answers whether a member was seen, while the list keeps the order: b, a, b
    // becomes b, a.
    QSet<QString> seen;
    for (const QString &member : members) {
        if (!seen.contains(member)) {
            seen.insert(member);
            set.members.append(member);
        }
    }
    return BoxValue(Data(std::move(set)));
}

BoxValue BoxValue::textIntMap(const TextIntEntries &entries)
{
    TextIntMap map;
    // Maps each key to its index in the entries, so a repeat overwrites in place: (a,1), (b,2),
    // (a,3) becomes (a,3), (b,2). An index stays valid when append moves the list's storage, which
    // a pointer would not.
    QHash<QString, qsizetype> positions;
    for (const auto &entry : entries) {
        const auto found = positions.constFind(entry.first);
        if (found != positions.constEnd()) {
            map.entries[*found].second = entry.second;
        } else {
            positions.insert(entry.first, map.entries.size());
            map.entries.append(entry);
        }
    }
    return BoxValue(Data(std::move(map)));
}

BoxValue BoxValue::objectOf(std::any value, int typeId)
{
    return BoxValue(Data(Object{std::make_shared<const std::any>(std::move(value)), typeId}));
}

BoxValue::Kind BoxValue::kind() const
{
    // Relies on Kind and the alternatives of Data being declared in the same order: bool is
    // alternative 1 and flag is 1, Object is 10 and object is 10. A kind added to one must be
    // added at the same place in the other.
    return static_cast<Kind>(m_data.index());
}

QString BoxValue::kindName() const
{
    switch (kind()) {
    case Kind::null: return QStringLiteral("null");
    case Kind::flag: return QStringLiteral("flag");
    case Kind::integer: return QStringLiteral("integer");
    case Kind::number: return QStringLiteral("number");
    case Kind::text: return QStringLiteral("text");
    case Kind::dateTime: return QStringLiteral("date-time");
    case Kind::textList: return QStringLiteral("list of texts");
    case Kind::valueList: return QStringLiteral("list");
    case Kind::textSet: return QStringLiteral("set of texts");
    case Kind::textIntMap: return QStringLiteral("map");
    case Kind::object: {
        // A negative id marks an object made in code, which has no stored id to show.
        const int id = std::get<Object>(m_data).typeId;
        return id >= 0 ? QStringLiteral("value of type id %1").arg(id) : QStringLiteral("value of an application type");
    }
    }
    return QStringLiteral("value");
}

BoxTypeConversionError BoxValue::conversionError(const char *wanted) const
{
    return BoxTypeConversionError(QStringLiteral("Cannot convert a %1 to %2").arg(kindName(), QLatin1String(wanted)));
}

bool BoxValue::toFlag() const
{
    if (const bool *value = std::get_if<bool>(&m_data))
        return *value;
    throw conversionError("a flag");
}

qint64 BoxValue::toInteger() const
{
    if (const qint64 *value = std::get_if<qint64>(&m_data))
        return *value;
    if (const double *value = std::get_if<double>(&m_data)) {
        // Only numbers that fit: converting NaN, infinities or huge values is undefined.
        const double whole = std::trunc(*value);
        // The bounds lie just inside the qint64 range, which ends near 9.223e18. So -2.7 gives -2,
        // while 9.21e18 is refused although it would fit. Values stored as integers were returned
        // above and are not bound by this limit.
        if (std::isfinite(whole) && whole >= -9.2e18 && whole <= 9.2e18)
            return static_cast<qint64>(whole);
    }
    throw conversionError("an integer");
}

double BoxValue::toNumber() const
{
    if (const double *value = std::get_if<double>(&m_data))
        return *value;
    if (const qint64 *value = std::get_if<qint64>(&m_data))
        return static_cast<double>(*value);
    throw conversionError("a number");
}

QString BoxValue::toText() const
{
    if (const QString *value = std::get_if<QString>(&m_data))
        return *value;
    throw conversionError("a text");
}

foundation::DateTime BoxValue::toDateTime() const
{
    if (const foundation::DateTime *value = std::get_if<foundation::DateTime>(&m_data))
        return *value;
    throw conversionError("a date-time");
}

QStringList BoxValue::toTextList() const
{
    if (const QStringList *values = std::get_if<QStringList>(&m_data))
        return *values;
    if (const Values *values = std::get_if<Values>(&m_data)) {
        QStringList texts;
        texts.reserve((*values)->size());
        // Elements convert one by one, and the first that is not a text throws. The message then
        // names that element's kind, not the list's. An empty list gives an empty result.
        for (const BoxValue &value : **values)
            texts.append(value.toText());
        return texts;
    }
    throw conversionError("a list of texts");
}

QList<BoxValue> BoxValue::toValueList() const
{
    if (const Values *values = std::get_if<Values>(&m_data))
        return **values;
    if (const QStringList *texts = std::get_if<QStringList>(&m_data)) {
        QList<BoxValue> values;
        values.reserve(texts->size());
        for (const QString &text : *texts)
            values.append(BoxValue::text(text));
        return values;
    }
    throw conversionError("a list");
}

QStringList BoxValue::toTextSet() const
{
    if (const TextSet *set = std::get_if<TextSet>(&m_data))
        return set->members;
    // Passing the list through textSet drops its repeats. The value made there is of kind textSet,
    // so the nested call returns from the branch above. The reverse does not hold: toTextList
    // refuses a set.
    if (kind() == Kind::textList || kind() == Kind::valueList)
        return BoxValue::textSet(toTextList()).toTextSet();
    throw conversionError("a set of texts");
}

BoxValue::TextIntEntries BoxValue::toTextIntMap() const
{
    if (const TextIntMap *map = std::get_if<TextIntMap>(&m_data))
        return map->entries;
    throw conversionError("a map of texts to integers");
}

int BoxValue::objectTypeId() const
{
    if (const Object *object = std::get_if<Object>(&m_data))
        return object->typeId;
    return -1;
}

const std::any &BoxValue::objectValue() const
{
    // The reference points into the shared object, so it is valid only while this value or a copy
    // of it still holds that object.
    if (const Object *object = std::get_if<Object>(&m_data))
        return *object->value;
    throw conversionError("a value of an application type");
}

} // namespace tovrik
