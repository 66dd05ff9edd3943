#pragma once

#include <QFuture>
#include <QStringList>

#include <memory>

namespace tovrik {

// Answers from the ancestor-descendant table of the label trees, for the current organisation.
class LabelHierarchyRepository {
public:
    virtual ~LabelHierarchyRepository() = default;
    // The distinct labels below the given ones, each given label with stored pairs included.
    virtual QFuture<QStringList> getDescendantIds(const QStringList &ancestorIds) const = 0;
    // The labels whose full-text entry matches `term` (an escaped full-text term), then everything
    // below them; an insertion-ordered set.
    virtual QFuture<QStringList> findLabelsWithDescendants(const QString &term) const = 0;
    // The given label and the labels above it by the parentId links of the labels table, nearest
    // first, at most `maxSteps` links up; stops at a repeat, so a stored cycle ends the walk.
    // Independent of the ancestor-descendant table, whose rows may be missing.
    virtual QFuture<QStringList> getParentChainIds(const QString &labelId, int maxSteps) const = 0;
};
using LabelHierarchyRepositoryPtr = std::shared_ptr<LabelHierarchyRepository>;

} // namespace tovrik
