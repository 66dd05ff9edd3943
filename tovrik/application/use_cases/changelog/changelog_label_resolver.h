#pragma once

#include "tovrik/domain/changelog/changelog_label_ids.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/domain/value/ordered_set.h"

#include <QFuture>
#include <QHash>
#include <QList>

#include <optional>

namespace tovrik {

struct ChangelogWithRelatedData;

// The labels one change entry names, looked up in a map loaded once for a whole list.
struct ResolvedChangelogLabels {
    std::optional<Label> oldLocation;
    std::optional<Label> newLocation;
    std::optional<Label> oldType;
    std::optional<Label> newType;
    std::optional<QList<Label>> oldTags;
    std::optional<QList<Label>> newTags;
    std::optional<Label> oldParentLabel;
    std::optional<Label> newParentLabel;
    std::optional<LabelType> elementLabelType;

    // An item's deletion entry keeps its tags under "labelIds" as "[a, b]"; they resolve as the
    // old tags when the entry holds no "tags" change.
    static ResolvedChangelogLabels fromChangelog(const Changelog &entry, std::optional<LabelType> elementLabelType,
                                                 const QHash<QString, Label> &labels);
    // Copies the labels into the record.
    void applyTo(ChangelogWithRelatedData &record) const;
};

// Loads the labels of a list of change entries (changelogLabelIds) with one query.
class ChangelogLabelResolver {
public:
    explicit ChangelogLabelResolver(LabelsRepositoryPtr labels) : m_labels(std::move(labels)) {}

    // No query for an empty set. Ids without a label are absent from the map.
    QFuture<QHash<QString, Label>> loadLabelsAsMap(const OrderedSet<QString> &ids) const;
    static QHash<QString, LabelType> resolveElementLabelTypes(const QList<Changelog> &entries, const QHash<QString, Label> &labels);

private:
    LabelsRepositoryPtr m_labels;
};

} // namespace tovrik
