/*
 * Converts between nlohmann JSON and Qt text. Unsuitable input comes back in the return value, as
 * an empty optional or a Left with a message, so callers have no parser exception to catch. UTF-8
 * text is passed with its length, which keeps embedded zero characters. The functions share no
 * state.
 */
#include "foundation/ordered_json.h"

namespace foundation {

void to_json(OrderedJson &json, const DateTime &value)
{
    json = value.toIsoString().toStdString();
}

std::optional<QString> jsonToQString(const OrderedJson &value)
{
    if (!value.is_string())
        return std::nullopt;
    const auto &text = value.get_ref<const std::string &>();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Either<QString, std::optional<QString>> readOptionalString(const OrderedJson &object, std::string_view key)
{
    const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
    if (!object.is_object())
        return Left(QStringLiteral("Expected a JSON object holding \"%1\"").arg(name));
    const auto member = object.find(key);
    // end() has to be ruled out before the member is dereferenced.
    if (member == object.end() || member->is_null())
        return Right(std::optional<QString>());
    if (const std::optional<QString> text = jsonToQString(*member))
        return Right(text);
    return Left(QStringLiteral("Expected a string or null for \"%1\", got %2").arg(name, QString::fromUtf8(member->type_name())));
}

QByteArray toCompactUtf8(const OrderedJson &json)
{
    // Indent -1 selects the one-line form. The replace handler writes U+FFFD for invalid UTF-8
    // inside a string, where the default handler would throw.
    const std::string text = json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString toCompactString(const OrderedJson &json)
{
    return QString::fromUtf8(toCompactUtf8(json));
}

Either<QString, OrderedJson> parseJson(QByteArrayView utf8)
{
    try {
        return Right(OrderedJson::parse(utf8.begin(), utf8.end()));
    } catch (const OrderedJson::exception &error) {
        return Left(QString::fromUtf8(error.what()));
    }
}

} // namespace foundation
