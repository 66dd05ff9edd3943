/*
 * Filters the events of a widget and of its current window, calling back on the widget's show and
 * the window's resize. The window is looked up at each show.
 */
#include "tovrik_ui/utils/window_resize_follower.h"

#include <QEvent>
#include <QWidget>

namespace tovrik_ui {

WindowResizeFollower::WindowResizeFollower(QWidget *widget, std::function<void()> onChange)
    : QObject(widget), m_widget(widget), m_onChange(std::move(onChange))
{
    widget->installEventFilter(this);
}

bool WindowResizeFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Show) {
        // The widget may have moved to another window since it was last shown.
        if (m_widget->window() != m_window) {
            // Null at the first show, or once the former window is destroyed.
            if (m_window)
                m_window->removeEventFilter(this);
            m_window = m_widget->window();
            m_window->installEventFilter(this);
        }
        m_onChange();
    } else if (watched == m_window && watched != m_widget && event->type() == QEvent::Resize) {
        m_onChange();
    }
    // Events are only observed and go on to their receivers.
    return false;
}

} // namespace tovrik_ui
