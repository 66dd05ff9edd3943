#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/errors/repository_error.h"

#include "foundation/either.h"
#include "foundation/task.h"
#include "foundation/unit.h"

#include <QStringList>

#include <functional>

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// The writes of the detail panel, each a deferred fallible task, read from the container when an
// action runs.
struct DetailPanelWrites {
    using Done = foundation::TaskEither<RepositoryErrorPtr, foundation::Unit>;

    // The changed item and the item it replaces; success plays the "congrats" feedback.
    std::function<foundation::TaskEither<RepositoryErrorPtr, Item>(const Item &newItem, const Item &oldItem)> updateItem;
    std::function<Done(const QString &itemId, const QStringList &tagIds)> setTags;
    std::function<Done(const Item &item)> deleteItem;

    static DetailPanelWrites from(foundation::ProviderContainer &container);
};

} // namespace tovrik
