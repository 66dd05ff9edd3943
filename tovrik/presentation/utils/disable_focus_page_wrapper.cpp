/*
 * Puts the child in a column and takes the focus from a descendant when a press reaches the
 * wrapper.
 */
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"

#include "tovrik_ui/layout/layout_box.h"

#include <QApplication>
#include <QMouseEvent>

namespace tovrik {

DisableFocusPageWrapper::DisableFocusPageWrapper(QWidget *child, QWidget *parent) : QWidget(parent)
{
    tovrik_ui::Column{child}.attachTo(this);
}

// Presses that the child's controls ignore arrive here.
void DisableFocusPageWrapper::mousePressEvent(QMouseEvent *event)
{
    // A focused widget elsewhere in the window keeps its focus.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    event->accept();
}

} // namespace tovrik
