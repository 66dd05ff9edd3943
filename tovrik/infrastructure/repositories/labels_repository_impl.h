/*
 * Declares the label store of one organisation: reads come back as streams, writes as TaskEither
 * tasks that carry either a repository error or the stored labels. The organisation id, the
 * local-only flag and the logger sit in the base class, while the database and clock are held
 * here. Besides the interface there are two public helpers for code that already runs its own
 * transaction and wants to add a label in it.
 */
#pragma once

#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/infrastructure/repositories/organization_scoped_repository_base.h"

#include "replivo/database/power_sync_database.h"

#include "foundation/clock.h"

namespace tovrik {

// Must be owned by a std::shared_ptr before a method calls shared_from_this; otherwise that call
// throws std::bad_weak_ptr, and inside the constructor it cannot work either.
class LabelsRepositoryImpl final : public OrganizationScopedRepositoryBase,
                                   public LabelsRepository,
                                   public std::enable_shared_from_this<LabelsRepositoryImpl> {
public:
    // An empty organizationId goes with isLocalOnly: the base's read and write checks refuse an
    // empty id in synced mode.
    LabelsRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                         OrganizationRepositoryPtr organizationRepository, bool isLocalOnly, foundation::LoggerPtr logger,
                         std::shared_ptr<const foundation::Clock> clock = nullptr);

    foundation::Stream<QList<Label>> watchLabels(const std::optional<LabelsFilter> &filter = std::nullopt) const override;
    foundation::Stream<std::optional<Label>> watchLabel(const QString &id) const override;
    foundation::TaskEither<RepositoryErrorPtr, Label> createLabel(const Label &label, const HistoryOf<Label> &history = {}) const override;
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> createLabels(const QList<Label> &labels) const override;
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> createLabelsWithDefinedOrganization(const QList<Label> &labels) const override;
    foundation::TaskEither<RepositoryErrorPtr, Label> updateLabel(const Label &label, const HistoryOf<Label> &history = {}) const override;
    // One id goes in, yet the result and the history are lists, so callers must not assume exactly
    // one label.
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> deleteLabel(const QString &id, const HistoryOf<QList<Label>> &history = {}) const override;

    // A new label as createLabel stores it: in the current organisation.
    Label stampedForCreation(const Label &label) const;
    // Stores a new label, stamped as above, on `connection` inside the caller's transaction (no
    // organisation check); answers it as stored.
    Label insertNewLabelOn(replivo::SqliteConnection &connection, const Label &label) const;

private:
    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
