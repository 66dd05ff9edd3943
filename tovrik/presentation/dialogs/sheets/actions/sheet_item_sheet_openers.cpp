#include "tovrik/presentation/dialogs/sheets/actions/print_items_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_item_sheet_openers.h"

#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"

#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_instances_type_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>
#include <QPromise>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A promise settled once: by the first answer, or with none when the sheet closes unanswered.
template <typename T>
class OneAnswer {
public:
    OneAnswer() { m_promise.start(); }
    QFuture<T> future() { return m_promise.future(); }
    void settle(T value)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_promise.addResult(std::move(value));
        m_promise.finish();
    }

private:
    QPromise<T> m_promise;
    bool m_settled = false;
};

// A sheet of one value page; its confirm answers the value and closes the sheet.
template <typename T>
class ValueSheetAction : public SheetAction {
public:
    using MakePage = std::function<ItemValuePages::PagePtr(const ItemValuePages &, const ItemValuePages::Placement &, std::function<void(const T &)>)>;

    ValueSheetAction(QWidget *context, MakePage make, std::shared_ptr<OneAnswer<std::optional<T>>> answer)
        : SheetAction(context), m_make(std::move(make)), m_answer(std::move(answer))
    {
    }

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        const auto answer = m_answer;
        const auto close = opening.close;
        const ItemValuePagesPtr pages = opening.container.read(itemValuePagesProvider);
        return m_make(*pages, {opening.colorScheme, false, close, AppTheme::find(opening.sheet)->texts()}, [answer, close](const T &value) {
                   answer->settle(value);
                   close();
               })
            ->build(opening.container);
    }

private:
    MakePage m_make;
    std::shared_ptr<OneAnswer<std::optional<T>>> m_answer;
};

template <typename T>
QFuture<std::optional<T>> openValueSheet(QWidget *context, typename ValueSheetAction<T>::MakePage make)
{
    auto answer = std::make_shared<OneAnswer<std::optional<T>>>();
    ValueSheetAction<T>(context, std::move(make), answer).show().then(QtFuture::Launch::Sync, [answer] { answer->settle(std::nullopt); });
    return answer->future();
}

} // namespace

ItemSheetOpenersPtr makeItemSheetOpeners()
{
    return std::make_shared<SheetItemSheetOpeners>();
}

QFuture<std::optional<QStringList>> SheetItemSheetOpeners::selectLabels(QWidget *context, const LabelSelectionRequest &request)
{
    const QStringList initial(request.selected.begin(), request.selected.end());
    return openValueSheet<QStringList>(context, [request, initial](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto onConfirm) {
        return pages.labels(placement, request, initial, std::move(onConfirm));
    });
}

QFuture<std::optional<foundation::DateTime>> SheetItemSheetOpeners::selectDate(QWidget *context, const foundation::DateTime &initial)
{
    // A sheet of its own answers a date or nothing: clearing the date is not offered here.
    return openValueSheet<foundation::DateTime>(context, [initial](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto onConfirm) {
        return pages.expirationDate(placement, initial, QString(), false, [onConfirm](const std::optional<foundation::DateTime> &date) {
            if (date)
                onConfirm(*date);
        });
    });
}

QFuture<std::optional<qint64>> SheetItemSheetOpeners::selectCount(QWidget *context, const CountRequest &request)
{
    return openValueSheet<qint64>(context, [request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto onConfirm) {
        return pages.count(placement, request, QString(), {}, std::move(onConfirm));
    });
}

QFuture<std::optional<QString>> SheetItemSheetOpeners::editText(QWidget *context, const TextEditRequest &request)
{
    return openValueSheet<QString>(context, [request](const ItemValuePages &pages, const ItemValuePages::Placement &placement, auto onConfirm) {
        return pages.text(placement, request, std::move(onConfirm));
    });
}

QFuture<bool> SheetItemSheetOpeners::confirmDelete(QWidget *context, const UiText &title, const QString &itemName)
{
    auto answer = std::make_shared<OneAnswer<bool>>();
    CDialogPresentation *dialog = DeleteDialog::show(context, title, itemName, [answer] { answer->settle(true); });
    dialog->closed().then(QtFuture::Launch::Sync, [answer] { answer->settle(false); });
    return answer->future();
}

QFuture<std::optional<ItemInstancesType>> SheetItemSheetOpeners::selectInstancesType(QWidget *context, ItemInstancesType current)
{
    auto answer = std::make_shared<OneAnswer<std::optional<ItemInstancesType>>>();
    SelectInstancesTypeSheetAction(context, current, [answer](ItemInstancesType type) { answer->settle(type); })
        .show()
        .then(QtFuture::Launch::Sync, [answer] { answer->settle(std::nullopt); });
    return answer->future();
}

void SheetItemSheetOpeners::showItemHistory(QWidget *context, const QString &itemId)
{
    ItemHistorySheetAction(context, itemId).show();
}

void SheetItemSheetOpeners::printItems(QWidget *context, const QList<ItemPrintEntry> &entries)
{
    QList<QPair<QString, int>> items;
    for (const ItemPrintEntry &entry : entries)
        items.append({entry.itemId, entry.copies});
    ItemPrintSheetAction(context, items).show();
}

void SheetItemSheetOpeners::duplicateItem(QWidget *context, const QString &itemId)
{
    const QPointer<QWidget> guard(context);
    create_items_navigation::duplicate(context, itemId, [guard] {
        if (guard)
            create_items_navigation::open(guard);
    });
}

} // namespace tovrik
