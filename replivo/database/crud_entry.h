#pragma once

#include "replivo/database/row.h"
#include "replivo/database/update_type.h"

#include "foundation/ordered_json.h"

#include <QString>

#include <optional>

namespace replivo {

// One queued local change, read from a row of the upload queue `ps_crud`.
struct CrudEntry {
    // The row's id; rises with every queued change.
    qint64 clientId = 0;
    UpdateType op = UpdateType::put;
    // The sync schema's table name, such as "items".
    QString table;
    // The changed row's id.
    QString id;
    // Shared by every change of one local write transaction.
    qint64 transactionId = 0;
    // Column name to value: every column for a put, the changed ones for a patch, none for a delete.
    std::optional<foundation::OrderedJson> data;
    std::optional<foundation::OrderedJson> previousValues;
    std::optional<QString> metadata;

    // From a row with the columns id, tx_id and data. Throws std::invalid_argument when the data
    // is not the expected JSON ("op" not one of the three texts, a field of another type).
    static CrudEntry fromRow(const Row &row);

    // {"op_id", "op", "type", "id", "tx_id", "data", "metadata", "old"}
    foundation::OrderedJson toJson() const;

    // "CrudEntry<tx/clientId OP table/id data>"
    QString toString() const;

    // Transaction id, client id, operation, table, row id and the data maps (same keys, equal
    // values) count; metadata and old values do not.
    friend bool operator==(const CrudEntry &a, const CrudEntry &b);
};

size_t qHash(const CrudEntry &entry, size_t seed = 0);

} // namespace replivo
