#pragma once

#include "tovrik/presentation/dialogs/sheets/models/item_value_requests.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include "foundation/providers/provider.h"
#include "tovrik_ui/texts/text_table.h"

#include <memory>

namespace tovrik {

// The value and label pages through which one field of one or several items is chosen, made
// from the plain requests the item views share (ItemSheetOpeners): pushed onto the sheet the
// asking view sits in, or opened as sheets of their own. A page hands what was confirmed to its
// callback and leaves closing or popping itself to the caller.
class ItemValuePages {
public:
    using PagePtr = std::unique_ptr<SheetPageI>;

    // Where a page goes: its colour scheme, whether it has a back button, what its close button
    // runs, the texts of the tree it goes into (its context line is made in that language), and
    // what leaves the page again once a value is confirmed.
    struct Placement {
        const tovrik_ui::CustomColorScheme &colorScheme;
        bool canBack = true;
        std::function<void()> onClose{};
        tovrik_ui::TextTable texts{};
        std::function<void()> leave{};
    };

    // Where the sheet frame puts a page.
    static Placement placementFor(const SheetOpening &opening);

    virtual ~ItemValuePages() = default;

    // The labels of one kind, starting with `initialIds` chosen (in their order); the selection is
    // kept under the request's sheet name, and the request's `hasNone` asks for the wording of
    // adding a label rather than changing it. `contextNames` (several items) takes the place of the
    // request's single name when given.
    virtual PagePtr labels(const Placement &placement, const LabelSelectionRequest &request, const QStringList &initialIds,
                           std::function<void(const QStringList &)> onConfirm,
                           const std::optional<QStringList> &contextNames = std::nullopt) const = 0;

    // An expiration date for the item called `contextName`; the page confirms a date, or none to
    // clear (offered only with `showClearOption`).
    virtual PagePtr expirationDate(const Placement &placement, const std::optional<foundation::DateTime> &initial, const QString &contextName,
                                   bool showClearOption, std::function<void(const std::optional<foundation::DateTime> &)> onConfirm) const = 0;

    // A count for the item called `contextName`, with `subtitlePrefix` before the name.
    virtual PagePtr count(const Placement &placement, const CountRequest &request, const QString &contextName,
                          const tovrik_ui::UiText &subtitlePrefix, std::function<void(qint64)> onConfirm) const = 0;

    // A text; the page confirms the text typed (never a blank one).
    virtual PagePtr text(const Placement &placement, const TextEditRequest &request, std::function<void(const QString &)> onConfirm) const = 0;
};

using ItemValuePagesPtr = std::shared_ptr<const ItemValuePages>;

// The application's pages (SheetItemValuePages); tests give their own.
ItemValuePagesPtr makeItemValuePages();

extern const foundation::Provider<ItemValuePagesPtr> itemValuePagesProvider;

} // namespace tovrik
