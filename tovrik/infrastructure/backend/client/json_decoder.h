#pragma once

#include "tovrik/infrastructure/backend/records/transfer_record.h"

#include "foundation/ordered_json.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <any>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace tovrik {

// The process-wide registry from an answer record (by its record name) to its JSON factory. It
// starts empty; each operation adds the factory of its own answer record the first time it runs;
// entries are never removed.
class GeneratedMapping {
public:
    using Factory = std::function<std::any(const foundation::OrderedJson &)>;

    // Adds the factory unless the name is there; answers whether it added.
    bool putIfAbsent(const QString &typeName, Factory factory);
    // The factory, or an empty function when none is registered.
    Factory find(const QString &typeName) const;
    bool contains(const QString &typeName) const { return bool(find(typeName)); }
    qsizetype size() const;

    template <TransferRecord R>
    bool registerRecord()
    {
        return putIfAbsent(QString::fromLatin1(R::typeName),
                           [](const foundation::OrderedJson &json) { return std::any(R::fromJson(json)); });
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, Factory> m_factories;
};

GeneratedMapping &generatedMapping();

// Builds the requested type from decoded JSON (rules in order): a list drops its null elements
// and decodes each of the rest; a value that already is of the requested type, and any value for
// the requested "any JSON", is taken unchanged; a JSON object becomes the record the registered
// factory makes (a missing factory throws "Could not find factory for type …"). Anything else
// cannot be the requested type: a JsonTypeError.
class CustomJsonDecoder {
public:
    explicit CustomJsonDecoder(const GeneratedMapping &mapping) : m_mapping(mapping) {}

    template <typename T>
    T decode(const foundation::OrderedJson &json) const;

private:
    const GeneratedMapping &m_mapping;
};

// The one decoder, over generatedMapping(), made on first use.
const CustomJsonDecoder &jsonDecoder();

namespace detail {
template <typename T>
struct DecodedList : std::false_type {};
template <typename T>
struct DecodedList<QList<T>> : std::true_type {
    using Element = T;
};
} // namespace detail

template <typename T>
T CustomJsonDecoder::decode(const foundation::OrderedJson &json) const
{
    if constexpr (detail::DecodedList<T>::value) {
        if (!json.is_array())
            throw JsonTypeError("type error: expected a list, got " + std::string(json.type_name()));
        T list;
        for (const foundation::OrderedJson &element : json) {
            if (!element.is_null())
                list.append(decode<typename detail::DecodedList<T>::Element>(element));
        }
        return list;
    } else if constexpr (std::is_same_v<T, foundation::OrderedJson>) {
        return json;
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!json.is_string())
            throw JsonTypeError("type error: expected a text, got " + std::string(json.type_name()));
        return QString::fromStdString(json.get<std::string>());
    } else {
        static_assert(TransferRecord<T>, "decodes records, lists of them, text and any JSON");
        if (json.is_array())
            throw JsonTypeError(std::string("type error: expected ") + T::typeName + ", got a list");
        if (!json.is_object())
            throw JsonTypeError(std::string("type error: expected ") + T::typeName + ", got " + json.type_name());
        const GeneratedMapping::Factory factory = m_mapping.find(QString::fromLatin1(T::typeName));
        if (!factory) {
            throw std::runtime_error(std::string("Could not find factory for type ") + T::typeName + ". Register "
                                     + T::typeName + ".fromJsonFactory in generatedMapping before decoding it.");
        }
        return std::any_cast<T>(factory(json));
    }
}

} // namespace tovrik
