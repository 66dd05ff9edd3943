#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// What a sheet acts on, for its contextual subtitle: mixed into the value pages (which set only
// the one name) and into the selection configs (which may also name several items, or say that
// the item is being created and has no name yet). A page builds a contextual subtitle only when
// `subtitlePrefix` is given.
class SheetContextMixin {
public:
    // Longer names are cut to this many characters ("..." included).
    static constexpr int maxItemNameLength = 25;
    static constexpr int maxListedItemNameLength = 12;

    std::optional<QString> contextItemName{};
    std::optional<QStringList> contextItemNames{};
    bool isCreation = false;
    std::optional<QString> subtitlePrefix{};

    virtual ~SheetContextMixin() = default;

    // Whether the sheet names what it acts on (a page that can have no context says false).
    virtual bool hasContext() const { return contextItemName || contextItemNames || isCreation; }
    // The name cut to 25 characters; none without a name.
    std::optional<QString> truncatedItemName() const;
    // Each of the names cut to 12 characters; none without names.
    std::optional<QStringList> truncatedItemNames() const;
};

} // namespace tovrik
