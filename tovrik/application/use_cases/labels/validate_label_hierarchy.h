#pragma once

#include "tovrik/domain/errors/label_hierarchy_error.h"
#include "tovrik/domain/repositories/label_hierarchy_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include "foundation/task.h"
#include "foundation/unit.h"

#include <optional>

namespace tovrik {

// Checks a new parent of a label before the move is written: a label may not become its own
// parent or a child of one of its descendants. Descendants are read from the ancestor-descendant
// table and, since its rows may be missing, the new parent's chain of parents in the labels table
// is walked as well.
class ValidateLabelHierarchy {
public:
    // Links followed up from the new parent; deeper trees are not expected.
    static constexpr int maxChainSteps = 1000;

    ValidateLabelHierarchy(LabelHierarchyRepositoryPtr repository, UseCaseLogger logger);

    foundation::TaskEither<LabelHierarchyErrorPtr, foundation::Unit> call(const QString &labelId,
                                                                          const std::optional<QString> &newParentId) const;

private:
    LabelHierarchyRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
