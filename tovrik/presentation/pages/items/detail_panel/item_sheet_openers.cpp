/*
 * Answers requests for item sheets by opening a placeholder destination, named after the sheet,
 * and reporting at once that nothing was chosen. Callers treat that like a cancelled sheet, so no
 * write follows. The delete confirmation is the exception: it shows a real dialog and passes on
 * the user's answer.
 */
#include "tovrik/presentation/pages/items/detail_panel/item_sheet_openers.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/not_built/not_built_navigation.h"
#include "tovrik_ui/components/dialogs/confirm_dialog.h"

#include "foundation/futures.h"

namespace tovrik {

namespace {

template <typename T>
QFuture<std::optional<T>> notBuilt(QWidget *context, const char *destination)
{
    openNotBuilt(context, QLatin1String(destination));
    // The future is already finished and holds an empty optional; a null T would not do, as an
    // empty string or a count of 0 is a value and would count as confirmed.
    return foundation::readyFuture(std::optional<T>());
}

} // namespace

// The request stays unnamed because nothing here uses it; the same holds for the inputs of the
// other placeholder sheets.
QFuture<std::optional<QStringList>> NotBuiltItemSheetOpeners::selectLabels(QWidget *context, const LabelSelectionRequest &)
{
    return notBuilt<QStringList>(context, "LabelsSelectionSheet");
}

QFuture<std::optional<foundation::DateTime>> NotBuiltItemSheetOpeners::selectDate(QWidget *context, const foundation::DateTime &)
{
    return notBuilt<foundation::DateTime>(context, "DateSelectionSheet");
}

QFuture<std::optional<qint64>> NotBuiltItemSheetOpeners::selectCount(QWidget *context, const CountRequest &)
{
    return notBuilt<qint64>(context, "NumberSelectionSheet");
}

QFuture<std::optional<QString>> NotBuiltItemSheetOpeners::editText(QWidget *context, const TextEditRequest &)
{
    return notBuilt<QString>(context, "TextEditSheet");
}

QFuture<std::optional<ItemInstancesType>> NotBuiltItemSheetOpeners::selectInstancesType(QWidget *context, ItemInstancesType)
{
    return notBuilt<ItemInstancesType>(context, "SelectInstancesTypeSheet");
}

QFuture<bool> NotBuiltItemSheetOpeners::confirmDelete(QWidget *context, const tovrik_ui::UiText &title, const QString &itemName)
{
    // The item name is the whole message, used as it is, while the title and both buttons are
    // localised.
    return tovrik_ui::showConfirmDialog(context, {.title = title,
                                                  .message = tovrik_ui::UiText(itemName),
                                                  .confirmLabel = localised(&Translations::delete_),
                                                  .confirmType = tovrik_ui::CButtonType::dangerous,
                                                  .cancelLabel = localised(&Translations::cancel)});
}

// Returns nothing to wait for, so it opens the destination directly and needs no notBuilt()
// result.
void NotBuiltItemSheetOpeners::showItemHistory(QWidget *context, const QString &)
{
    openNotBuilt(context, QStringLiteral("ItemHistorySheet"));
}

void NotBuiltItemSheetOpeners::printItems(QWidget *context, const QList<ItemPrintEntry> &)
{
    openNotBuilt(context, QStringLiteral("ItemPrintSheet"));
}

void NotBuiltItemSheetOpeners::duplicateItem(QWidget *context, const QString &)
{
    openNotBuilt(context, QStringLiteral("CreateItemsRoute"));
}

} // namespace tovrik
