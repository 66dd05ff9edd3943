#include "tovrik_ui/utils/focus_within.h"

#include <QApplication>
#include <QWidget>

namespace tovrik_ui {

void moveFocusWithin(QWidget *scope, bool next)
{
    QWidget *start = QApplication::focusWidget();
    if (!start || !scope->isAncestorOf(start))
        start = scope;
    for (QWidget *w = start;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return;
        if (w != scope && scope->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace tovrik_ui
