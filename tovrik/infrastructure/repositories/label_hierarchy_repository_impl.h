/*
 * Declares const, future-returning lookups over the label hierarchy, bound at construction to one
 * database handle, one organisation id and a local-only flag.
 */
#pragma once

#include "tovrik/domain/repositories/label_hierarchy_repository.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/logging/logger.h"

namespace tovrik {

class LabelHierarchyRepositoryImpl final : public LabelHierarchyRepository {
public:
    LabelHierarchyRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                                 bool isLocalOnly, foundation::LoggerPtr logger);

    QFuture<QStringList> getDescendantIds(const QStringList &ancestorIds) const override;
    QFuture<QStringList> findLabelsWithDescendants(const QString &term) const override;
    QFuture<QStringList> getParentChainIds(const QString &labelId, int maxSteps) const override;

private:
    // An empty organisation id still passes when the repository is local-only; without that flag
    // it gives false.
    bool hasOrganization() const { return !m_organizationId.isEmpty() || m_isLocalOnly; }
    QFuture<QStringList> logFailure(QFuture<QStringList> future, const QString &operation) const;

    // Shared ownership: the database object stays alive at least as long as this repository holds
    // it.
    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    QString m_organizationId;
    bool m_isLocalOnly;
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
