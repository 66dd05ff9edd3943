#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tovrik {

DisableFocusPageWrapper::DisableFocusPageWrapper(QWidget *child, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

// Presses that the child's controls ignore arrive here.
void DisableFocusPageWrapper::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    event->accept();
}

} // namespace tovrik
