/*
 * Turns a row of the upload queue into an entry, and an entry into JSON or a readable text.
 * Decoding is strict: small helpers check each column and field for its type and throw through one
 * shared function, so no half-filled entry reaches a caller. Equality and hashing both ignore the
 * order of the data's keys, and must be changed together for entries to work in hashed containers.
 */
#include "replivo/database/crud_entry.h"

#include <QMetaType>

#include <stdexcept>

namespace replivo {

namespace {

using foundation::OrderedJson;

[[noreturn]] void invalid(const QString &message)
{
    throw std::invalid_argument(("Invalid upload queue entry: " + message).toStdString());
}

qint64 integerColumn(const Row &row, const char *column)
{
    // The type is checked before converting because toLongLong would quietly turn a null into 0,
    // and a broken row would pass as a valid one.
    const QVariant value = row[QString::fromLatin1(column)];
    if (value.metaType().id() != QMetaType::LongLong)
        invalid(QStringLiteral("%1 is not an integer").arg(QLatin1String(column)));
    return value.toLongLong();
}

QString textField(const OrderedJson &json, const char *key)
{
    auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        invalid(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return QString::fromStdString(found->get<std::string>());
}

// An absent key and a JSON null both give an empty optional, while {} stays a present, empty
// object. sameMaps tells these two apart.
std::optional<OrderedJson> objectField(const OrderedJson &json, const char *key)
{
    auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return std::nullopt;
    if (!found->is_object())
        invalid(QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key)));
    return *found;
}

// Keys are unique within an object, so equal sizes plus a match in `b` for each key of `a` prove
// the maps equal. {"x":1,"y":2} thus matches {"y":2,"x":1}, which a plain comparison of ordered
// objects would reject.
bool sameMaps(const std::optional<OrderedJson> &a, const std::optional<OrderedJson> &b)
{
    if (!a || !b)
        return !a && !b;
    if (a->size() != b->size())
        return false;
    for (const auto &[key, value] : a->items()) {
        auto other = b->find(key);
        if (other == b->end() || !(*other == value))
            return false;
    }
    return true;
}

} // namespace

CrudEntry CrudEntry::fromRow(const Row &row)
{
    const QVariant dataText = row[QStringLiteral("data")];
    if (dataText.metaType().id() != QMetaType::QString)
        invalid(QStringLiteral("data is not a text"));
    const auto parsed = foundation::parseJson(dataText.toString().toUtf8());
    if (parsed.isLeft())
        invalid(parsed.left());
    const OrderedJson &json = parsed.right();
    if (!json.is_object())
        invalid(QStringLiteral("data is not a JSON object"));

    CrudEntry entry;
    // Two ids meet here: the row's id column becomes clientId, while the "id" inside the JSON
    // names the changed row.
    entry.clientId = integerColumn(row, "id");
    entry.transactionId = integerColumn(row, "tx_id");
    const QString op = textField(json, "op");
    const auto type = updateTypeFromText(op);
    if (!type)
        invalid(QStringLiteral("unknown operation \"%1\"").arg(op));
    entry.op = *type;
    entry.table = textField(json, "type");
    entry.id = textField(json, "id");
    entry.data = objectField(json, "data");
    entry.previousValues = objectField(json, "old");
    auto metadata = json.find("metadata");
    if (metadata != json.end() && !metadata->is_null()) {
        if (!metadata->is_string())
            invalid(QStringLiteral("\"metadata\" is not a text"));
        entry.metadata = QString::fromStdString(metadata->get<std::string>());
    }
    return entry;
}

OrderedJson CrudEntry::toJson() const
{
    // Missing maps are written as null, so the "data" and "old" keys are present for every entry.
    return OrderedJson{{"op_id", clientId},
                       {"op", updateTypeText(op)},
                       {"type", table},
                       {"id", id},
                       {"tx_id", transactionId},
                       {"data", data ? *data : OrderedJson()},
                       {"metadata", metadata},
                       {"old", previousValues ? *previousValues : OrderedJson()}};
}

QString CrudEntry::toString() const
{
    const QString dataText = data ? foundation::toCompactString(*data) : QStringLiteral("null");
    // Passing all six texts in one call replaces the markers in a single pass, so a "%1" inside
    // the data stays as it is.
    return QStringLiteral("CrudEntry<%1/%2 %3 %4/%5 %6>")
        .arg(QString::number(transactionId), QString::number(clientId), updateTypeText(op), table, id, dataText);
}

bool operator==(const CrudEntry &a, const CrudEntry &b)
{
    return a.transactionId == b.transactionId && a.clientId == b.clientId && a.op == b.op && a.table == b.table &&
           a.id == b.id && sameMaps(a.data, b.data);
}

size_t qHash(const CrudEntry &entry, size_t seed)
{
    size_t dataHash = 0;
    if (entry.data) {
        // Independent of key order, and numbers by value (1 equals 1.0), as equality is.
        for (const auto &[key, value] : entry.data->items()) {
            const size_t valueHash = value.is_number() ? ::qHash(value.get<double>()) : ::qHash(QString::fromStdString(value.dump()));
            // XOR makes the order of the keys irrelevant. Each key is first mixed with its value,
            // so {"a":1,"b":2} and {"a":2,"b":1} combine different parts. The fixed 0 keeps the
            // caller's seed out until the final mix.
            dataHash ^= qHashMulti(0, QString::fromStdString(key), valueHash);
        }
    }
    return qHashMulti(seed, entry.transactionId, entry.clientId, int(entry.op), entry.table, entry.id, dataHash);
}

} // namespace replivo
