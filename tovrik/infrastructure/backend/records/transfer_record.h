#pragma once

#include "foundation/date_time.h"
#include "foundation/ordered_json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

namespace tovrik {

// The backend's transfer records: immutable JSON values of the REST API. A record is an aggregate
// that declares its record name and its fields in order:
//
//   static constexpr const char *typeName = "UserDto";
//   static constexpr auto jsonFields()
//   { return std::make_tuple(jsonField("id", &UserDto::id), jsonField("name", &UserDto::name), ...); }
//
// and gets from here its reading (fromJson), writing (toJson, keys in field order), text form
// (the JSON text with secrets masked), equality and hash. Field rules follow the C++ type: a plain
// field is required (read from its key, always written); an optional one may be missing or null
// and is left out when absent; a boolean marked `FieldRule::falseWhenMissing` reads as false when
// missing or null and is always written.

// A required key missing or holding another JSON type. Names the record and the key, never the body.
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A date-time text that does not parse. Names the record and the key, never the value.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldRule { standard, falseWhenMissing, jsonObject };

template <typename R, typename T>
struct JsonField {
    const char *key;
    T R::*member;
    FieldRule rule;
};

template <typename R, typename T>
constexpr JsonField<R, T> jsonField(const char *key, T R::*member, FieldRule rule = FieldRule::standard)
{
    return {key, member, rule};
}

template <typename R>
concept TransferRecord = requires {
    R::typeName;
    R::jsonFields();
};

// A record's enumeration written as its wire value: declares `static constexpr const char *typeName`
// and `static constexpr std::array<std::pair<E, const char *>, N> wireValues`.
template <typename E>
struct WireEnum;

template <typename E>
concept WireEnumeration = std::is_enum_v<E> && requires { WireEnum<E>::wireValues; };

template <TransferRecord R>
R recordFromJson(const foundation::OrderedJson &json);
template <TransferRecord R>
foundation::OrderedJson recordToJson(const R &record);
template <TransferRecord R>
std::size_t recordHash(const R &record);

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<QList<T>> : std::true_type {};

[[noreturn]] inline void typeError(const char *record, const char *key, const char *expected)
{
    throw JsonTypeError(std::string("type error: ") + record + "." + key + " must be " + expected);
}

inline const char *describe(const foundation::OrderedJson &json)
{
    return json.type_name();
}

template <typename T>
T readValue(const foundation::OrderedJson &json, const char *record, const char *key, FieldRule rule)
{
    using foundation::OrderedJson;
    if constexpr (std::is_same_v<T, QString>) {
        if (!json.is_string())
            typeError(record, key, "a string");
        return QString::fromStdString(json.get<std::string>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            typeError(record, key, "a boolean");
        return json.get<bool>();
    } else if constexpr (std::is_same_v<T, double>) {
        if (!json.is_number())
            typeError(record, key, "a number");
        return json.get<double>();
    } else if constexpr (std::is_same_v<T, foundation::DateTime>) {
        if (!json.is_string())
            typeError(record, key, "a date-time text");
        const auto parsed = foundation::DateTime::parseIso(QString::fromStdString(json.get<std::string>()));
        if (parsed.isLeft())
            throw JsonFormatError(std::string("format error: ") + record + "." + key + " is not an ISO 8601 date-time");
        return parsed.right();
    } else if constexpr (std::is_same_v<T, OrderedJson>) {
        if (rule == FieldRule::jsonObject && !json.is_object())
            typeError(record, key, "a JSON object");
        return json;
    } else if constexpr (WireEnumeration<T>) {
        if (json.is_string()) {
            for (const auto &[value, wire] : WireEnum<T>::wireValues) {
                if (json.get<std::string>() == wire)
                    return value;
            }
        }
        typeError(record, key, "one of the values of its enumeration");
    } else if constexpr (IsList<T>::value) {
        if (!json.is_array())
            typeError(record, key, "a list");
        T list;
        for (const OrderedJson &element : json)
            list.append(readValue<typename T::value_type>(element, record, key, rule));
        return list;
    } else {
        static_assert(TransferRecord<T>, "unsupported field type");
        return recordFromJson<T>(json);
    }
}

template <typename T>
foundation::OrderedJson writeValue(const T &value)
{
    using foundation::OrderedJson;
    if constexpr (std::is_same_v<T, QString>)
        return OrderedJson(value.toStdString());
    else if constexpr (std::is_same_v<T, bool>)
        return OrderedJson(value);
    else if constexpr (std::is_same_v<T, double>)
        return OrderedJson(value);
    else if constexpr (std::is_same_v<T, foundation::DateTime>)
        return OrderedJson(value.toIsoString().toStdString());
    else if constexpr (std::is_same_v<T, OrderedJson>)
        return value;
    else if constexpr (WireEnumeration<T>) {
        for (const auto &[candidate, wire] : WireEnum<T>::wireValues) {
            if (candidate == value)
                return OrderedJson(wire);
        }
        return OrderedJson();
    } else if constexpr (IsList<T>::value) {
        OrderedJson list = OrderedJson::array();
        for (const auto &element : value)
            list.push_back(writeValue(element));
        return list;
    } else {
        return recordToJson(value);
    }
}

template <typename T>
std::size_t hashValue(const T &value)
{
    using ::qHash;
    if constexpr (std::is_same_v<T, foundation::OrderedJson>)
        return qHash(QByteArray::fromStdString(value.dump()));
    else if constexpr (WireEnumeration<T>)
        return qHash(static_cast<int>(value));
    else if constexpr (IsOptional<T>::value)
        return value ? hashValue(*value) * 31 + 1 : 0;
    else if constexpr (IsList<T>::value) {
        std::size_t h = static_cast<std::size_t>(value.size());
        for (const auto &element : value)
            h = h * 31 + hashValue(element);
        return h;
    } else if constexpr (TransferRecord<T>)
        return recordHash(value);
    else
        return qHash(value);
}

} // namespace detail

template <TransferRecord R>
R recordFromJson(const foundation::OrderedJson &json)
{
    if (!json.is_object())
        throw JsonTypeError(std::string("type error: ") + R::typeName + " must be a JSON object, got " + detail::describe(json));
    R record{};
    std::apply(
        [&](const auto &...fields) {
            const auto readField = [&](const auto &field) {
                using T = std::remove_cvref_t<decltype(record.*(field.member))>;
                const auto found = json.find(field.key);
                const bool missing = found == json.end() || found->is_null();
                if constexpr (detail::IsOptional<T>::value) {
                    if (missing)
                        record.*(field.member) = std::nullopt;
                    else
                        record.*(field.member) = detail::readValue<typename T::value_type>(*found, R::typeName, field.key, field.rule);
                } else {
                    if constexpr (std::is_same_v<T, bool>) {
                        if (missing && field.rule == FieldRule::falseWhenMissing) {
                            record.*(field.member) = false;
                            return;
                        }
                    }
                    if (found == json.end())
                        detail::typeError(R::typeName, field.key, "present");
                    record.*(field.member) = detail::readValue<T>(*found, R::typeName, field.key, field.rule);
                }
            };
            (readField(fields), ...);
        },
        R::jsonFields());
    return record;
}

template <TransferRecord R>
foundation::OrderedJson recordToJson(const R &record)
{
    foundation::OrderedJson json = foundation::OrderedJson::object();
    std::apply(
        [&](const auto &...fields) {
            const auto writeField = [&](const auto &field) {
                const auto &value = record.*(field.member);
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (detail::IsOptional<T>::value) {
                    if (value)
                        json[field.key] = detail::writeValue(*value);
                } else {
                    json[field.key] = detail::writeValue(value);
                }
            };
            (writeField(fields), ...);
        },
        R::jsonFields());
    return json;
}

// Agrees with the records' == (every field, in order) and differs between record classes.
template <TransferRecord R>
std::size_t recordHash(const R &record)
{
    std::size_t h = qHash(QByteArray(R::typeName));
    std::apply([&](const auto &...fields) { ((h ^= detail::hashValue(record.*(fields.member)) * 0x9e3779b97f4a7c15ULL), ...); },
               R::jsonFields());
    return h;
}

// The JSON text with the values of "password", "otp" and "token" keys, at any depth, as "***".
QString maskedJsonText(foundation::OrderedJson json);

// The text form of a record: its JSON text, secrets masked.
template <TransferRecord R>
QString recordText(const R &record)
{
    return maskedJsonText(recordToJson(record));
}

} // namespace tovrik

// Inside a record's definition: fromJson, toJson, the text form, equality and hash.
#define TOVRIK_TRANSFER_RECORD(Record)                                                             \
    static Record fromJson(const foundation::OrderedJson &json) { return ::tovrik::recordFromJson<Record>(json); } \
    foundation::OrderedJson toJson() const { return ::tovrik::recordToJson(*this); }             \
    QString toString() const { return ::tovrik::recordText(*this); }                             \
    friend bool operator==(const Record &, const Record &) = default;                             \
    friend std::size_t qHash(const Record &record, std::size_t = 0) { return ::tovrik::recordHash(record); }
