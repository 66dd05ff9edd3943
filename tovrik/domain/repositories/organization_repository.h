#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/entities/organization.h"

#include "foundation/stream.h"

#include <QFuture>
#include <QList>

#include <memory>
#include <optional>

namespace tovrik {

// What an organisation already holds of the rows a set-up seeds into it.
struct StoredTemplateRows {
    QList<Label> labels;
    bool hasItems = false;
};

// The organisations the sync service brought into the local database (read only).
class OrganizationRepository {
public:
    virtual ~OrganizationRepository() = default;
    // Whether a row with this id is stored; a failing query is logged and fails the future.
    virtual QFuture<bool> exists(const QString &organizationId) const = 0;
    // Every organisation, by name in byte order.
    virtual foundation::Stream<QList<Organization>> watchOrganizations() const = 0;
    virtual foundation::Stream<std::optional<Organization>> watchOrganizationById(const QString &organizationId) const = 0;
    // The organisation's stored labels and whether it has any item; a failing query fails the future.
    virtual QFuture<StoredTemplateRows> storedTemplateRows(const QString &organizationId) const = 0;
};
using OrganizationRepositoryPtr = std::shared_ptr<OrganizationRepository>;

} // namespace tovrik
