#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik_ui/texts/ui_text.h"

#include "foundation/date_time.h"
#include "foundation/providers/provider.h"

#include <QFuture>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace tovrik {

// The label selection for one item: its kind, the ids selected now, whether several may be
// chosen (tags), the item's name as context and whether it has no label of the kind yet. Only
// the chosen ids come back.
struct LabelSelectionRequest {
    QString sheetName;
    LabelType type = LabelType::tag;
    QSet<QString> selected;
    bool multiple = false;
    QString contextName;
    bool hasNone = true;
};

// A number: the sheet's title, the value now, the smallest allowed and whether the change from the
// current value is shown.
struct CountRequest {
    tovrik_ui::UiText title;
    qint64 current = 0;
    qint64 minimum = 0;
    bool showDelta = false;
};

// A text: the sheet's title, the field's label and hint, the value now, the confirm button's
// text, one line or several, and the context line (the prefix before the item's name).
struct TextEditRequest {
    tovrik_ui::UiText title;
    tovrik_ui::UiText fieldLabel;
    tovrik_ui::UiText hint;
    QString initialValue;
    tovrik_ui::UiText confirmText;
    bool multiline = false;
    QString contextName;
    tovrik_ui::UiText contextPrefix;
};

// One item to print with its number of copies.
struct ItemPrintEntry {
    QString itemId;
    int copies = 1;
    bool operator==(const ItemPrintEntry &) const = default;
};

// The sheets an item's details open, one method each. Each opens over `context` and completes
// with the confirmed value, or none when the sheet was closed without confirming.
class ItemSheetOpeners {
public:
    virtual ~ItemSheetOpeners() = default;

    virtual QFuture<std::optional<QStringList>> selectLabels(QWidget *context, const LabelSelectionRequest &request) = 0;
    virtual QFuture<std::optional<foundation::DateTime>> selectDate(QWidget *context, const foundation::DateTime &initial) = 0;
    virtual QFuture<std::optional<qint64>> selectCount(QWidget *context, const CountRequest &request) = 0;
    virtual QFuture<std::optional<QString>> editText(QWidget *context, const TextEditRequest &request) = 0;
    virtual QFuture<std::optional<ItemInstancesType>> selectInstancesType(QWidget *context, ItemInstancesType current) = 0;
    // Asks before deleting the item called `itemName`; true once confirmed (the dialog has closed).
    virtual QFuture<bool> confirmDelete(QWidget *context, const tovrik_ui::UiText &title, const QString &itemName) = 0;
    virtual void showItemHistory(QWidget *context, const QString &itemId) = 0;
    virtual void printItems(QWidget *context, const QList<ItemPrintEntry> &entries) = 0;
    // Opens the create-items form starting from a copy of the item.
    virtual void duplicateItem(QWidget *context, const QString &itemId) = 0;
};

using ItemSheetOpenersPtr = std::shared_ptr<ItemSheetOpeners>;

// The openers of the application's sheets (SheetItemSheetOpeners).
ItemSheetOpenersPtr makeItemSheetOpeners();

extern const foundation::Provider<ItemSheetOpenersPtr> itemSheetOpenersProvider;

} // namespace tovrik
