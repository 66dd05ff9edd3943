#pragma once

#include "foundation/date_time.h"
#include "foundation/either.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string_view>

namespace foundation {

// JSON whose objects keep their members in insertion order (QJsonObject sorts them, which breaks
// every format where the key order is fixed).
using OrderedJson = nlohmann::ordered_json;

// A date-time is written as its ISO text (DateTime::toIsoString), so `json["createdAt"] = value;`.
void to_json(OrderedJson &json, const DateTime &value);

// The text of a JSON string; nothing for any other JSON value.
std::optional<QString> jsonToQString(const OrderedJson &value);

// Member `key` of a JSON object as optional text: missing or null give nothing, a string its text,
// anything else (or `object` not being an object) an error naming the key.
Either<QString, std::optional<QString>> readOptionalString(const OrderedJson &object, std::string_view key);

// Compact JSON text (no blanks or line breaks between tokens, standard escaping, non-ASCII
// characters as they are) in UTF-8 or as QString.
QByteArray toCompactUtf8(const OrderedJson &json);
QString toCompactString(const OrderedJson &json);

// Decodes UTF-8 JSON text; failure gives the parser's message.
Either<QString, OrderedJson> parseJson(QByteArrayView utf8);

} // namespace foundation

namespace nlohmann {

// A QString is written as a JSON string, so `json["name"] = text;`.
template <>
struct adl_serializer<QString> {
    template <typename BasicJson>
    static void to_json(BasicJson &json, const QString &text) { json = text.toStdString(); }
};

// An optional is written as its value, or null when empty.
template <typename T>
struct adl_serializer<std::optional<T>> {
    template <typename BasicJson>
    static void to_json(BasicJson &json, const std::optional<T> &value)
    {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
};

} // namespace nlohmann
