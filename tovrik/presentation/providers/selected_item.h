#pragma once

#include "foundation/providers/notifier_provider.h"

#include <QString>

#include <optional>

namespace tovrik {

// The item whose details the wide desktop window shows beside the grid: its id, or none.
class SelectedItem : public foundation::Notifier<std::optional<QString>> {
public:
    std::optional<QString> build(foundation::Ref &) override { return std::nullopt; }

    // Selects the item, or clears the selection when it is the selected one already.
    void toggle(const QString &itemId)
    {
        setState(state() == itemId ? std::nullopt : std::optional<QString>(itemId));
    }
    void clear() { setState(std::nullopt); }
};

// Dropped when nothing watches it: the selection ends with the screens that show it.
extern const foundation::NotifierProvider<SelectedItem> selectedItemProvider;

} // namespace tovrik
