#pragma once

#include "tovrik/domain/filters/labels_filter.h"
#include "tovrik/presentation/dialogs/sheets/models/label_selection_config.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

class QWidget;

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

class LoggingService;

// What the three labels selection pages share.
namespace LabelSelectionCommon {

// Every label of the kind, by name. Hidden labels are not left out here but after the tree is
// built, so that their subtrees go with them.
LabelsFilter labelsQuery(LabelType type);

// The labels' tree as the pages show it (hidden subtrees removed), watched; `loading` until the
// first list arrives. A failed stream gives an empty tree.
struct WatchedTree {
    bool loading = false;
    QList<SelectionSheetItem> rows;
};
WatchedTree watchTree(tovrik_ui::ViewRef &ref, const LabelSelectionConfig &config);

// The rows as the kit's entries, each marked when its id is selected.
QList<tovrik_ui::CBottomSheetSelectItem> entries(const QList<SelectionSheetItem> &rows, const SelectedIds &selectedIds);

// The selection of the config's sheet, watched, without the labels that are gone: once the labels
// have arrived, an id that is neither one of them nor the leading row's is not chosen (a label
// removed while the sheet is open: an undone upload, a deletion from another device). Every page
// shows, counts and confirms this selection, so no host is handed a label that does not exist.
SelectedIds watchSelection(tovrik_ui::ViewRef &ref, const LabelSelectionConfig &config);

// The header's big chip with the number of chosen labels (watchSelection; none while nothing is
// chosen); it opens the chosen labels' page. `ref` is the header's build.
QWidget *countChip(tovrik_ui::ViewRef &ref, const LabelSelectionConfig &config);
// The action bar of every page: "Choose (n)", handing the selection (watchSelection) to the
// config's onConfirm.
QWidget *chooseBar(const LabelSelectionConfig &config);

void pushSearchPage(QWidget *sheetView, const LabelSelectionConfig &config);
void pushSelectedPage(QWidget *sheetView, const LabelSelectionConfig &config);
// "Create New": a new label of the config's kind, toggled into the selection once saved.
void openCreateNew(QWidget *sheetView, const LabelSelectionConfig &config);

std::shared_ptr<LoggingService> logging(foundation::ProviderContainer &container);

} // namespace LabelSelectionCommon

} // namespace tovrik

namespace tovrik {

namespace LabelSelectionCommon {

// The header's subtitle: what the selection is for (none without an item context).
QWidget *subtitle(const LabelSelectionConfig &config);

// The row of `type` that stands for having no parent (empty id), in the language of `view`'s tree.
SelectionSheetItem noParentRow(const QWidget *view, LabelType type);

// A single choice of a parent label of `type`: the "no parent" row first, `hidden` (the labels
// being given a parent and everything below them) left out, nothing created from it. The host
// adds the sheet's id, colours, close and confirmation.
LabelSelectionConfig parentChoice(const QWidget *view, LabelType type, QSet<QString> hidden);
// The parent a parent choice confirmed: none for the "no parent" row or an empty choice.
std::optional<QString> chosenParent(const SelectedIds &chosen);

} // namespace LabelSelectionCommon

} // namespace tovrik
