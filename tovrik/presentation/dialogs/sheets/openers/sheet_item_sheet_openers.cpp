/*
 * Opens the sheets behind an item's actions and hands the chosen values back to the caller.
 * Labels, date, count and text go through openValuePage, which reads the value pages from the
 * container, wraps the caller's confirm and lets the sheet frame push the page or open it alone.
 * Instances type, history and printing try SheetFrame::push first and fall back to a sheet action
 * when it returns false. Deleting goes to a dialog, duplicating to the create-items form. The
 * class keeps no state of its own between calls.
 */
#include "tovrik/presentation/dialogs/sheets/openers/sheet_item_sheet_openers.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_instances_type_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/dialogs/sheets/pages/generic/select_item_instances_type_style_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/item_chanelog_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/printing/sheet/item_printing_sheet_page.h"
#include "tovrik/presentation/printing/sheet/print_items_sheet_action.h"

#include "foundation/clock.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Makes a value page where it goes (read from the container it is built with), with the confirm
// callback that hands values over.
template <typename T>
using MakeValuePage = std::function<ItemValuePages::PagePtr(const ItemValuePages &, const ItemValuePages::Placement &, foundation::ProviderContainer &,
                                                            std::function<void(const T &)> confirm)>;

// Pushes the page `make` makes, or opens it as a sheet of its own; a confirmation goes to the
// caller, and the page leaves once the caller lets it.
template <typename T>
void openValuePage(QWidget *context, const MakeValuePage<T> &make, ItemValueConfirm<T> onConfirm)
{
    // The builder holds `make` and `onConfirm` by reference, and `make` in turn holds the caller's
    // request by reference. They are sure to live only until this call returns, so the builder has
    // to run inside pushOrOpen and must not be kept for later.
    SheetFrame::pushOrOpen(context, {}, [&make, &onConfirm](const SheetOpening &opening) {
        const ItemValuePagesPtr pages = opening.container.read(itemValuePagesProvider);
        // The page pointer lasts only for this expression, so whatever the built page needs later
        // has to be copied into its callbacks. confirmingOnce ties the caller's confirm to
        // `opening.leave`, which keeps the value pages free of how their sheet is left.
        return make(*pages, ItemValuePages::placementFor(opening), opening.container, confirmingOnce(onConfirm, opening.leave))->build(opening.container);
    });
}

} // namespace

ItemSheetOpenersPtr makeItemSheetOpeners()
{
    return std::make_shared<SheetItemSheetOpeners>();
}

void SheetItemSheetOpeners::selectLabels(QWidget *context, const LabelSelectionRequest &request, ItemValueConfirm<QStringList> onConfirm)
{
    openValuePage<QStringList>(
        context,
        [&request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, foundation::ProviderContainer &, auto confirm) {
            return pages.labels(placement, request, request.selected, std::move(confirm));
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::selectDate(QWidget *context, const DateRequest &request, ItemValueConfirm<std::optional<foundation::DateTime>> onConfirm)
{
    openValuePage<std::optional<foundation::DateTime>>(
        context,
        [&request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, foundation::ProviderContainer &container, auto confirm) {
            // Pushed, the initial date goes in as it is, even when empty, and an empty date may
            // come back as a cleared one. Callers must therefore accept nullopt as a real answer.
            if (placement.canBack)
                return pages.expirationDate(placement, request.initial, request.contextName, true, std::move(confirm));
            // A standalone page needs a date to start from: an item without one, opened on 5
            // March, starts at 5 March. The time comes from the container's clock, so an
            // overridden clock is followed here too.
            const foundation::DateTime initial = request.initial ? *request.initial : container.read(clockProvider)->now();
            // Clearing is not offered on this route, so an empty date is dropped and the caller
            // hears nothing. `confirm` is copied into the lambda because the page calls it long
            // after this function has returned.
            return pages.expirationDate(placement, initial, QString(), false, [confirm](const std::optional<foundation::DateTime> &date) {
                if (date)
                    confirm(date);
            });
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::selectCount(QWidget *context, const CountRequest &request, ItemValueConfirm<qint64> onConfirm)
{
    openValuePage<qint64>(
        context,
        [&request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, foundation::ProviderContainer &, auto confirm) {
            // Only the naming differs between the two routes; the request itself, and with it the
            // count to start from, is the same.
            if (placement.canBack)
                return pages.count(placement, request, request.contextName, request.contextPrefix, std::move(confirm));
            return pages.count(placement, request, QString(), {}, std::move(confirm));
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::editText(QWidget *context, const TextEditRequest &request, ItemValueConfirm<QString> onConfirm)
{
    openValuePage<QString>(
        context,
        [&request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, foundation::ProviderContainer &, auto confirm) {
            return pages.text(placement, request, std::move(confirm));
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::confirmDelete(QWidget *context, const UiText &title, const QString &itemName, std::function<void()> onConfirm)
{
    DeleteDialog::show(context, title, itemName, std::move(onConfirm));
}

void SheetItemSheetOpeners::selectInstancesType(QWidget *context, const InstancesRequest &request, ItemValueConfirm<ItemInstancesType> onConfirm)
{
    // `onConfirm` is captured by reference and passed on without a move, so it is still whole for
    // the fallback below when push returns false. Moving it inside the builder would tie the
    // fallback to whether the builder had run.
    const bool pushed = SheetFrame::push(context, [&request, &onConfirm](const SheetOpening &opening) {
        const ItemValuePages::Placement placement = ItemValuePages::placementFor(opening);
        return SelectItemInstancesTypeStylePage(opening.colorScheme, true, opening.close, request.current, request.contextName,
                                                localised(&Translations::changeInstancesFor).resolve(placement.texts),
                                                confirmingOnce(onConfirm, opening.leave))
            .build(opening.container);
    });
    // On its own the sheet closes itself on a choice; the choice is written after.
    if (!pushed && context)
        SelectInstancesTypeSheetAction(context, request.current, confirmingOnce(std::move(onConfirm), {})).show();
}

// Pushed, the history's back button comes back to the item.
void SheetItemSheetOpeners::showItemHistory(QWidget *context, const QString &itemId)
{
    const bool pushed = SheetFrame::push(context, [&itemId](const SheetOpening &opening) {
        return ItemChanelogSheetPage(opening.colorScheme, true, opening.close, itemId).build(opening.container);
    });
    // The fallback needs a widget to open from, so a null context shows nothing.
    if (!pushed && context)
        ItemHistorySheetAction(context, itemId).show();
}

void SheetItemSheetOpeners::printItems(QWidget *context, const QList<ItemPrintEntry> &entries)
{
    // Both routes below take id and copies as pairs, so the list is built once before either is
    // tried. Order and repeated ids are kept: 2 copies of A and 1 of B give (A, 2), (B, 1).
    QList<QPair<QString, int>> items;
    for (const ItemPrintEntry &entry : entries)
        items.append({entry.itemId, entry.copies});
    const bool pushed = SheetFrame::push(context, [&items](const SheetOpening &opening) {
        return ItemPrintingSheetPage(opening.colorScheme, true, opening.close, items).build(opening.container);
    });
    if (!pushed && context)
        ItemPrintSheetAction(context, items).show();
}

// The form is filled from the item first. From a sheet, on wide windows it is pushed onto that
// sheet and comes back to the page below when it closes, on narrow ones the sheet closes for the
// form's screen; elsewhere it opens as a sheet of its own (or its screen).
void SheetItemSheetOpeners::duplicateItem(QWidget *context, const QString &itemId)
{
    // The callback runs when the form has been filled, and the asking view may have been destroyed
    // by then, hence the guarded pointer and the test before it is used.
    const QPointer<QWidget> view(context);
    create_items_navigation::duplicate(context, itemId, [view] {
        if (!view)
            return;
        // The sheet is looked up only now, so the route fits where the view sits at this moment.
        // It gets a guard of its own because the callback that dismisses it runs later still.
        if (const QPointer<PagedModalSheet> sheet = PagedModalSheet::of(view))
            create_items_navigation::openFromSheet(view, {}, [sheet] {
                if (sheet)
                    sheet->dismiss();
            });
        else
            create_items_navigation::open(view);
    });
}

} // namespace tovrik
