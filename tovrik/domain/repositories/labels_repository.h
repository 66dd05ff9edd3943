#pragma once

#include "tovrik/domain/changelog/edit_history.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/filters/labels_filter.h"

#include "foundation/stream.h"
#include "foundation/task.h"

#include <QList>

#include <memory>
#include <optional>

namespace tovrik {

// The labels of the current organisation. Lists are ordered by name. A write given `history`
// writes the edit's history entries in its own transaction.
class LabelsRepository {
public:
    virtual ~LabelsRepository() = default;
    virtual foundation::Stream<QList<Label>> watchLabels(const std::optional<LabelsFilter> &filter = std::nullopt) const = 0;
    virtual foundation::Stream<std::optional<Label>> watchLabel(const QString &id) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, Label> createLabel(const Label &label, const HistoryOf<Label> &history = {}) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Label>> createLabels(const QList<Label> &labels) const = 0;
    // For labels that already carry their organisation; no organisation check.
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Label>>
    createLabelsWithDefinedOrganization(const QList<Label> &labels) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, Label> updateLabel(const Label &label, const HistoryOf<Label> &history = {}) const = 0;
    // Children of the deleted label move up to its parent in the same transaction, each written as
    // an update of its parent (updatedAt stamped); answers them as written.
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Label>> deleteLabel(const QString &id, const HistoryOf<QList<Label>> &history = {}) const = 0;
};
using LabelsRepositoryPtr = std::shared_ptr<LabelsRepository>;

} // namespace tovrik
