/*
 * Turns JSON bodies into request bytes and answer bytes into text or JSON; the templates in the
 * header build the typed value from these pieces.
 */
#include "tovrik/infrastructure/backend/client/json_serializable_converter.h"

#include <QStringDecoder>

namespace tovrik {

namespace {

// The charset parameter of the content type, or nothing.
QByteArray charsetOf(const HttpResponse &raw)
{
    const QList<QByteArray> parts = raw.headers.value("Content-Type").value_or(QByteArray()).split(';');
    // Part 0 is the media type. For `application/json; charset="UTF-8"`, part 1 loses its
    // 8-character prefix and its quotes and gives UTF-8.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        if (parameter.toLower().startsWith("charset="))
            return parameter.mid(8).trimmed().replace('"', "");
    }
    return {};
}

} // namespace

void JsonSerializableConverter::convertRequest(HttpRequest &request, const std::optional<foundation::OrderedJson> &body)
{
    if (!body)
        return;
    if (!request.headers.contains("Content-Type"))
        request.headers.set("Content-Type", "application/json; charset=utf-8");
    // A caller's own content type that is not JSON leaves the request body untouched.
    if (request.headers.value("Content-Type")->contains("application/json"))
        request.body = foundation::toCompactUtf8(*body);
}

QString JsonSerializableConverter::bodyText(const HttpResponse &raw)
{
    const QByteArray charset = charsetOf(raw);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        // An unknown charset falls through to Latin-1, which has a character for every byte.
        if (decoder.isValid())
            return decoder.decode(raw.body);
    }
    return QString::fromLatin1(raw.body);
}

foundation::OrderedJson JsonSerializableConverter::decodeJson(const HttpResponse &raw, const QString &text)
{
    // Exactly these types (no parameters) are read from the bytes as UTF-8; the rest from the text.
    const QByteArray type = raw.headers.value("Content-Type").value_or(QByteArray()).trimmed();
    const bool plainJsonType = type == "application/json" || type == "application/vnd.api+json";
    const QByteArray utf8 = plainJsonType ? raw.body : text.toUtf8();
    const auto parsed = foundation::parseJson(utf8);
    // Text that is not JSON becomes a JSON string, so a requested record fails later with a
    // JsonTypeError, not with a parse error.
    if (parsed.isLeft())
        return foundation::OrderedJson(text.toStdString());
    return parsed.right();
}

} // namespace tovrik
