/*
 * Opens the editors and dialogs for an item's details; the futures of the sheets are discarded, so
 * answers come back through callbacks only. Labels, date, count and text share one path:
 * openValueSheet wraps a page factory in a ValueSheetAction, whose firstPage() reads the page
 * source from the container, lets the factory choose a page and ties its confirmation to the
 * caller's through confirmingOnce. The remaining methods delegate to their own sheet actions, the
 * delete dialog or the create-items navigation.
 */
#include "tovrik/presentation/dialogs/sheets/actions/sheet_item_sheet_openers.h"
#include "tovrik/presentation/printing/sheet/print_items_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"

#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_instances_type_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/clock.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A sheet of one value page; a confirmation goes to the caller, and the sheet closes once the
// caller lets it leave.
template <typename T>
class ValueSheetAction : public SheetAction {
public:
    using MakePage = std::function<ItemValuePages::PagePtr(const ItemValuePages &, const ItemValuePages::Placement &, std::function<void(const T &)>)>;

    ValueSheetAction(QWidget *context, MakePage make, ItemValueConfirm<T> onConfirm)
        : SheetAction(context), m_make(std::move(make)), m_onConfirm(std::move(onConfirm))
    {
    }

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        const ItemValuePagesPtr pages = opening.container.read(itemValuePagesProvider);
        // The texts come from the theme found from the sheet, not from the caller's view. The
        // lookup's result is dereferenced at once, so a theme has to be reachable from the sheet.
        return m_make(*pages, {opening.colorScheme, false, opening.close, AppTheme::find(opening.sheet)->texts()},
                      confirmingOnce(m_onConfirm, opening.close))
            ->build(opening.container);
    }

private:
    // Picks the page for this value from the page source; it must return a page, as firstPage()
    // builds the result without a check.
    MakePage m_make;
    ItemValueConfirm<T> m_onConfirm;
};

// MakePage is a non-deduced parameter, so callers can pass a generic lambda and have it converted
// to the std::function.
template <typename T>
void openValueSheet(QWidget *context, typename ValueSheetAction<T>::MakePage make, ItemValueConfirm<T> onConfirm)
{
    ValueSheetAction<T>(context, std::move(make), std::move(onConfirm)).show();
}

} // namespace

ItemSheetOpenersPtr makeItemSheetOpeners()
{
    return std::make_shared<SheetItemSheetOpeners>();
}

void SheetItemSheetOpeners::selectLabels(QWidget *context, const LabelSelectionRequest &request, ItemValueConfirm<QStringList> onConfirm)
{
    openValueSheet<QStringList>(
        context,
        [request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto confirm) {
            return pages.labels(placement, request, request.selected, std::move(confirm));
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::selectDate(QWidget *context, const DateRequest &request, ItemValueConfirm<std::optional<foundation::DateTime>> onConfirm)
{
    // The current time is taken when the sheet is requested, not when the page is built.
    const foundation::DateTime initial = request.initial.value_or(foundation::Clock::system()->now());
    openValueSheet<std::optional<foundation::DateTime>>(
        context,
        [initial](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto confirm) {
            return pages.expirationDate(placement, initial, QString(), false, [confirm](const std::optional<foundation::DateTime> &date) {
                // An empty date stops here: confirm is not called, so the caller hears nothing and
                // confirmingOnce gets no chance to close the sheet.
                if (date)
                    confirm(date);
            });
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::selectCount(QWidget *context, const CountRequest &request, ItemValueConfirm<qint64> onConfirm)
{
    openValueSheet<qint64>(
        context,
        [request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto confirm) {
            return pages.count(placement, request, QString(), {}, std::move(confirm));
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::editText(QWidget *context, const TextEditRequest &request, ItemValueConfirm<QString> onConfirm)
{
    openValueSheet<QString>(
        context,
        [request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto confirm) {
            return pages.text(placement, request, std::move(confirm));
        },
        std::move(onConfirm));
}

void SheetItemSheetOpeners::confirmDelete(QWidget *context, const UiText &title, const QString &itemName, std::function<void()> onConfirm)
{
    // The callback goes to the dialog as it is, without the confirmingOnce wrapper that the value
    // sheets use.
    DeleteDialog::show(context, title, itemName, std::move(onConfirm));
}

void SheetItemSheetOpeners::selectInstancesType(QWidget *context, const InstancesRequest &request, ItemValueConfirm<ItemInstancesType> onConfirm)
{
    // The sheet closes itself on a choice; the choice is written after.
    SelectInstancesTypeSheetAction(context, request.current, confirmingOnce(std::move(onConfirm), {})).show();
}

void SheetItemSheetOpeners::showItemHistory(QWidget *context, const QString &itemId)
{
    ItemHistorySheetAction(context, itemId).show();
}

void SheetItemSheetOpeners::printItems(QWidget *context, const QList<ItemPrintEntry> &entries)
{
    QList<QPair<QString, int>> items;
    // Makes one pair per entry, in order and without merging: item "a" with 2 copies and again
    // with 1 stays ("a", 2), ("a", 1).
    for (const ItemPrintEntry &entry : entries)
        items.append({entry.itemId, entry.copies});
    ItemPrintSheetAction(context, items).show();
}

void SheetItemSheetOpeners::duplicateItem(QWidget *context, const QString &itemId)
{
    const QPointer<QWidget> guard(context);
    // The view may be destroyed before the callback runs; the guard is then null and the create
    // form is not opened.
    create_items_navigation::duplicate(context, itemId, [guard] {
        if (guard)
            create_items_navigation::open(guard);
    });
}

} // namespace tovrik
