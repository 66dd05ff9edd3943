/*
 * Opens follow-up pages for an item on the sheet that holds the given widget: pickers for labels,
 * date, count, text and instances type, then history, printing and duplication. The pickers wrap
 * the caller's confirm callback together with a return to the item's page, so the chosen value
 * goes to the caller and nothing is written to the item here. Four of them share pushValuePage,
 * which takes the page factory from the provider container, while the instances type page is built
 * directly. Where a page is pushed, a widget outside any sheet makes the call do nothing.
 */
#include "tovrik/presentation/dialogs/sheets/pages/edit/edit_sheet_item_openers.h"

#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/dialogs/sheets/pages/generic/select_item_instances_type_style_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/item_chanelog_sheet_page.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/printing/sheet/item_printing_sheet_page.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Back to the item's page of the sheet that holds `context`: removes every page above it.
std::function<void()> backToItemPage(QWidget *context)
{
    // The sheet is looked up now but used later, when a page confirms or closes. QPointer turns
    // null once the sheet is destroyed, so a late return does nothing instead of reaching a dead
    // widget.
    const QPointer<PagedModalSheet> sheet = PagedModalSheet::of(context);
    return [sheet] {
        if (sheet)
            sheet->removeAbove(QString::fromLatin1(ItemEditSheetPage::pageId));
    };
}

// Falls back to a default-made table when no theme is found, so a page can still be built for a
// view without one.
TextTable editSheetTextsOf(QWidget *view)
{
    const AppTheme *theme = AppTheme::find(view);
    return theme ? theme->texts() : TextTable();
}

} // namespace

// Keeps the address of the colour scheme, not a copy, so the scheme must outlive this object. The
// close callback is copied into the pages that are opened.
EditSheetItemOpeners::EditSheetItemOpeners(const CustomColorScheme &colorScheme, std::function<void()> onClose)
    : m_colorScheme(&colorScheme), m_onClose(std::move(onClose))
{
}

// Pushes the page `make` makes with the confirm callback onto the sheet of `context`.
template <typename T, typename Make>
static void pushValuePage(QWidget *context, const CustomColorScheme &scheme, const std::function<void()> &onClose, ItemValueConfirm<T> onConfirm,
                          Make make)
{
    // The null test comes first because callers pass their context through unchecked; the code
    // below may then rely on a live widget.
    PagedModalSheet *sheet = context ? PagedModalSheet::of(context) : nullptr;
    if (!sheet)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(context);
    const ItemValuePagesPtr pages = container.read(itemValuePagesProvider);
    // The factory is called at once, so the request its lambda captured is read before this
    // function returns. What lives on is the wrapped confirm callback, which carries its own
    // guarded return to the item's page.
    const auto page = make(*pages, ItemValuePages::Placement{scheme, true, onClose, editSheetTextsOf(context)},
                           confirmingOnce(std::move(onConfirm), backToItemPage(context)));
    sheet->pushPage(page->build(container));
}

void EditSheetItemOpeners::selectLabels(QWidget *context, const LabelSelectionRequest &request, ItemValueConfirm<QStringList> onConfirm)
{
    pushValuePage<QStringList>(context, *m_colorScheme, m_onClose, std::move(onConfirm), [request](const ItemValuePages &pages, const auto &placement, auto confirm) {
        return pages.labels(placement, request, request.selected, std::move(confirm));
    });
}

void EditSheetItemOpeners::selectDate(QWidget *context, const DateRequest &request, ItemValueConfirm<std::optional<foundation::DateTime>> onConfirm)
{
    pushValuePage<std::optional<foundation::DateTime>>(context, *m_colorScheme, m_onClose, std::move(onConfirm),
                                                       [request](const ItemValuePages &pages, const auto &placement, auto confirm) {
                                                           return pages.expirationDate(placement, request.initial, request.contextName, true, std::move(confirm));
                                                       });
}

void EditSheetItemOpeners::selectCount(QWidget *context, const CountRequest &request, ItemValueConfirm<qint64> onConfirm)
{
    // The context name and prefix are passed beside the request although they come from it,
    // because the count page takes them as separate arguments.
    pushValuePage<qint64>(context, *m_colorScheme, m_onClose, std::move(onConfirm), [request](const ItemValuePages &pages, const auto &placement, auto confirm) {
        return pages.count(placement, request, request.contextName, request.contextPrefix, std::move(confirm));
    });
}

void EditSheetItemOpeners::editText(QWidget *context, const TextEditRequest &request, ItemValueConfirm<QString> onConfirm)
{
    pushValuePage<QString>(context, *m_colorScheme, m_onClose, std::move(onConfirm), [request](const ItemValuePages &pages, const auto &placement, auto confirm) {
        return pages.text(placement, request, std::move(confirm));
    });
}

void EditSheetItemOpeners::selectInstancesType(QWidget *context, const InstancesRequest &request, ItemValueConfirm<ItemInstancesType> onConfirm)
{
    PagedModalSheet *sheet = context ? PagedModalSheet::of(context) : nullptr;
    if (!sheet)
        return;
    // This page does not come from ItemValuePages, so the sheet lookup and the wrapped confirm
    // callback are repeated here. Its heading is resolved to plain text now, with the texts of the
    // current theme.
    const SelectItemInstancesTypeStylePage page(*m_colorScheme, true, m_onClose, request.current, request.contextName,
                                                localised(&Translations::changeInstancesFor).resolve(editSheetTextsOf(context)),
                                                confirmingOnce(std::move(onConfirm), backToItemPage(context)));
    sheet->pushPage(page.build(ProviderScope::of(context)));
}

void EditSheetItemOpeners::confirmDelete(QWidget *context, const UiText &title, const QString &itemName, std::function<void()> onConfirm)
{
    DeleteDialog::show(context, title, itemName, std::move(onConfirm));
}

// The item's history is pushed onto this sheet; its back button comes back to the item.
void EditSheetItemOpeners::showItemHistory(QWidget *context, const QString &itemId)
{
    if (PagedModalSheet *sheet = context ? PagedModalSheet::of(context) : nullptr)
        sheet->pushPage(ItemChanelogSheetPage(*m_colorScheme, true, m_onClose, itemId).build(ProviderScope::of(context)));
}

void EditSheetItemOpeners::printItems(QWidget *context, const QList<ItemPrintEntry> &entries)
{
    QList<QPair<QString, int>> items;
    // Turns the entries into the id and copies pairs the printing page takes, keeping their order:
    // an entry for item A with 3 copies becomes {A, 3}.
    for (const ItemPrintEntry &entry : entries)
        items.append({entry.itemId, entry.copies});
    if (PagedModalSheet *sheet = context ? PagedModalSheet::of(context) : nullptr)
        sheet->pushPage(ItemPrintingSheetPage(*m_colorScheme, true, m_onClose, items).build(ProviderScope::of(context)));
}

// The form is filled from the item first; on wide windows it is pushed onto this sheet and comes
// back to the item's page when it closes, on narrow ones the sheet closes for its screen.
void EditSheetItemOpeners::duplicateItem(QWidget *context, const QString &itemId)
{
    // The callback below may run after the form has been filled, so it holds the widget weakly and
    // its own copy of the close callback. It does not capture this object, which may be gone by
    // then.
    const QPointer<QWidget> view(context);
    const std::function<void()> onClose = m_onClose;
    create_items_navigation::duplicate(context, itemId, [view, onClose] {
        if (view)
            create_items_navigation::openFromSheet(view, backToItemPage(view), onClose);
    });
}

} // namespace tovrik
