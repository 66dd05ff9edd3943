/*
 * Turns a submitted form into items and writes them with the form's tag ids through one repository
 * call. All drafts are converted first, and an exception on the way becomes a failed task, so the
 * repository only sees a complete, non-empty list. The history callback then gathers one creation
 * entry for each stored item into a single edit.
 */
#include "tovrik/application/use_cases/items/create_items_from_creation_state.h"

#include "tovrik/application/services/item_changelog_extension.h"
#include "tovrik/application/use_cases/use_case_tasks.h"
#include "tovrik/domain/errors/state_error.h"

namespace tovrik {

CreateItemsFromCreationState::CreateItemsFromCreationState(ItemsLabelsRepositoryPtr repository, ChangelogTrackerPtr tracker,
                                                           std::shared_ptr<const foundation::Clock> clock)
    : m_repository(std::move(repository)), m_tracker(std::move(tracker)), m_clock(std::move(clock))
{
}

foundation::TaskEither<RepositoryErrorPtr, QList<Item>> CreateItemsFromCreationState::call(const ItemCreationState &state) const
{
    QList<Item> items;
    // The conversion is all or nothing: if the third of five drafts throws, the two items already
    // built are dropped with the list.
    try {
        for (const ItemDraft &draft : state.toItemDrafts())
            items.append(draft.toItem(*m_clock));
        // A form without any code creates nothing; answering success for it would tell the user
        // that items were created.
        if (items.isEmpty())
            throw StateError(QStringLiteral("Cannot create items: the creation state yields no items"));
    } catch (...) {
        return foundation::leftTask<RepositoryErrorPtr, QList<Item>>(guardedFailure(std::current_exception()));
    }
    // The entries go into the creation's own write.
    const HistoryOf<QList<Item>> history = [author = m_tracker->author()](const QList<Item> &stored) {
        EditHistory edit{author, {}};
        for (const Item &item : stored)
            edit.created(ItemChangelogExtension::toChangelogChanges(item), item.id, ChangelogElementType::item);
        return edit;
    };
    return foundation::onMainThread(m_repository->createItemsWithTags(items, state.tagIds, history));
}

} // namespace tovrik
