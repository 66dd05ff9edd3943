/*
 * Declares the row for stored organizations and its table descriptor. Apart from id and name, a
 * field may be empty, so code using the row must check it before dereferencing.
 */
#pragma once

#include "tovrik/infrastructure/database/typed_row.h"
#include "tovrik/infrastructure/database/typed_table.h"

namespace tovrik {

class OrganizationsTable;

// One row of `organization`; unlike the other tables both time stamps may be missing.
struct OrganizationRow : TypedRow<OrganizationRow> {
    static constexpr const char *kClassName = "OrganizationRow";
    static const OrganizationsTable &descriptor();

    QString id;
    QString name;
    std::optional<QString> slug;
    std::optional<QString> logo;
    std::optional<QString> metadata;
    // Testing the optional itself asks whether a value is stored, not whether that value is true.
    std::optional<bool> isDefault;
    std::optional<bool> doesVerification;
    std::optional<foundation::DateTime> createdAt;
    std::optional<foundation::DateTime> updatedAt;

    QList<SqlValue> values() const;
    static OrganizationRow fromValues(const QList<SqlValue> &values);
};

class OrganizationsTable : public TypedTable<OrganizationRow> {
public:
    OrganizationsTable();
};

} // namespace tovrik
