/*
 * Finds or creates the memory object for a list by walking up its parents, and reads back how an
 * entry was last shown.
 */
#include "tovrik_ui/components/select/entry_memory.h"

#include "tovrik_ui/screen/consumer_view.h"

#include <QWidget>

namespace tovrik_ui {

EntryMemory *EntryMemory::of(QWidget *widget)
{
    if (!widget)
        return nullptr;
    // Outside a consumer view nothing builds the list again: it keeps its own.
    QWidget *owner = widget;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<ConsumerView *>(w)) {
            owner = w;
            break;
        }
    }
    // Looks at direct children alone, so a memory kept deeper, by a nested consumer view, is not
    // taken for this one.
    if (auto *memory = owner->findChild<EntryMemory *>(QString(), Qt::FindDirectChildrenOnly))
        return memory;
    return new EntryMemory(owner);
}

std::optional<bool> EntryMemory::lastSelected(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? std::nullopt : it->selected;
}

} // namespace tovrik_ui
