/*
 * Lays out a dialog's buttons in one row of equally growing items.
 */
#include "tovrik_ui/components/dialogs/c_dialog_actions.h"

#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CDialogActions::CDialogActions(const QList<QWidget *> &actions, QWidget *parent) : QWidget(parent)
{
    QList<LayoutItem> items;
    for (QWidget *action : actions) {
        // Only the horizontal half of the copied policy changes, so each button keeps its own
        // vertical behaviour.
        QSizePolicy policy = action->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored); // equal shares, whatever the labels
        action->setSizePolicy(policy);
        items << grow(action);
    }
    Row(items).spacing(8).attachTo(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (actions.isEmpty())
        setFixedHeight(0);
}

} // namespace tovrik_ui
