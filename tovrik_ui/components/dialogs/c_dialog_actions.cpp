#include "tovrik_ui/components/dialogs/c_dialog_actions.h"

#include <QHBoxLayout>

namespace tovrik_ui {

CDialogActions::CDialogActions(const QList<QWidget *> &actions, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QWidget *action : actions) {
        QSizePolicy policy = action->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored); // equal shares, whatever the labels
        action->setSizePolicy(policy);
        row->addWidget(action, 1);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (actions.isEmpty())
        setFixedHeight(0);
}

} // namespace tovrik_ui
