/*
 * Turns an error answer of the sync service into an exception with as much detail as its body
 * offers. fromResponse() parses the body, describe() builds a line from the error object, and
 * text() reads its fields without ever throwing on a missing one.
 */
#include "replivo/sync/sync_response_exception.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace replivo {

namespace {

using Json = nlohmann::json;

// A field that is missing and one that is not a string count the same.
std::optional<QString> text(const Json &object, const char *key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

// "<code>(<name>): <description>, <details>" from the service's error object.
std::optional<QString> describe(const Json &error)
{
    // Without both of these there is no description, and the caller falls back to the whole body.
    const std::optional<QString> code = text(error, "code");
    const std::optional<QString> description = text(error, "description");
    if (!code || !description)
        return std::nullopt;
    // Code "E1", name "Auth", description "expired" and details "retry" give "E1(Auth): expired,
    // retry"; with the two optional ones missing it is "E1: expired".
    QString result = *code;
    if (const auto name = text(error, "name"))
        result += "(" + *name + ")";
    result += ": " + *description;
    if (const auto details = text(error, "details"))
        result += ", " + *details;
    return result;
}

} // namespace

SyncResponseException::SyncResponseException(int statusCode, const QString &description)
    : std::runtime_error(QStringLiteral("SyncResponseException: %1 %2").arg(statusCode).arg(description).toStdString()),
      m_statusCode(statusCode), m_description(description)
{
}

SyncResponseException SyncResponseException::fromResponse(int statusCode, const QString &reasonPhrase, const QByteArray &body)
{
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value.
    const Json decoded = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (decoded.is_discarded())
        return SyncResponseException(statusCode, reasonPhrase);
    if (decoded.is_object()) {
        auto error = decoded.find("error");
        if (error != decoded.end() && error->is_object()) {
            if (const auto description = describe(*error))
                return SyncResponseException(statusCode, reasonPhrase + ": " + *description);
        }
    }
    // Reached by JSON of another shape, such as an array or an error object without a code.
    return SyncResponseException(statusCode, reasonPhrase + ": " + QString::fromUtf8(body));
}

} // namespace replivo
