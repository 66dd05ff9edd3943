#pragma once

#include "tovrik/infrastructure/backend/client/api_response.h"
#include "tovrik/infrastructure/backend/client/json_decoder.h"

#include "foundation/date_time.h"

#include <QString>

#include <optional>
#include <type_traits>

namespace tovrik {

// The REST client's converter: JSON on the request side, the typed body on the response side.
class JsonSerializableConverter {
public:
    // A request with a body gets the content type "application/json; charset=utf-8" (unless one is
    // set) and, when the type is JSON, the body as UTF-8 JSON text. Without a body nothing changes.
    static void convertRequest(HttpRequest &request, const std::optional<foundation::OrderedJson> &body);

    // The answer's body as text, decoded by the charset of its content type (Latin-1 when none).
    static QString bodyText(const HttpResponse &raw);

    // The whole response conversion for an answer requested as T: a status outside 200 to 299
    // gives no body and the body text as error; otherwise convertResponse.
    template <typename T>
    static ApiResponse convert(const HttpResponse &raw);

    // The success side: an empty body gives no body; a requested text is the body text; a
    // requested date-time is the text without double quotes, parsed as ISO 8601; anything else is
    // decoded as JSON (from UTF-8 bytes when the content type is exactly "application/json" or
    // "application/vnd.api+json"; text that is not JSON stays text) and built by jsonDecoder().
    // A value that cannot be of the requested type throws a JsonTypeError.
    template <typename T>
    static std::optional<T> convertResponse(const HttpResponse &raw, const QString &text);

private:
    static foundation::OrderedJson decodeJson(const HttpResponse &raw, const QString &text);
};

template <typename T>
ApiResponse JsonSerializableConverter::convert(const HttpResponse &raw)
{
    ApiResponse response{raw, bodyText(raw), {}, std::nullopt};
    if (!raw.isSuccessful()) {
        response.error = response.bodyText;
        return response;
    }
    std::optional<T> body = convertResponse<T>(raw, response.bodyText);
    if (body)
        response.body = std::move(*body);
    return response;
}

template <typename T>
std::optional<T> JsonSerializableConverter::convertResponse(const HttpResponse &raw, const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    if constexpr (std::is_same_v<T, QString>) {
        return text;
    } else if constexpr (std::is_same_v<T, foundation::DateTime>) {
        QString unquoted = text;
        unquoted.remove(u'"');
        const auto parsed = foundation::DateTime::parseIso(unquoted);
        if (parsed.isLeft())
            throw JsonFormatError("format error: the answer is not an ISO 8601 date-time");
        return parsed.right();
    } else {
        return jsonDecoder().decode<T>(decodeJson(raw, text));
    }
}

} // namespace tovrik
