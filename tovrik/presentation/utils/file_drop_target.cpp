/*
 * Narrows the window's drop events down to one widget. It subscribes once, at construction if the
 * widget is visible, otherwise on a later Show event. Each event is then tested against the
 * widget's rectangle, and changes of the dragging state go through one setter.
 */
#include "tovrik/presentation/utils/file_drop_target.h"

#include "tovrik/infrastructure/platform/file_drops.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QEvent>
#include <QWidget>

namespace tovrik {

FileDropTarget::FileDropTarget(QWidget *widget, std::function<void(bool)> onDragging, std::function<void(const QStringList &)> onDrop)
    : QObject(widget), m_widget(widget), m_onDragging(std::move(onDragging)), m_onDrop(std::move(onDrop))
{
    widget->installEventFilter(this);
    if (widget->isVisible())
        subscribe();
}

FileDropTarget::~FileDropTarget() { m_subscription.cancel(); }

void FileDropTarget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Disabling in mid-drag reports the end of the drag at once, since later events are ignored.
    if (!enabled)
        setDragging(false);
}

bool FileDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Show && !m_subscribed)
        subscribe();
    return false;
}

void FileDropTarget::subscribe()
{
    foundation::ProviderContainer *container = tovrik_ui::ProviderScope::containerOf(m_widget);
    if (!container)
        return;
    // Set before the read, so an absent service is not asked for again at each show. Without a
    // container the flag stays false and the next Show tries again.
    m_subscribed = true;
    FileDropsPtr drops;
    try {
        drops = container->read(fileDropsProvider);
    } catch (...) {
        return; // this host offers no drops
    }
    if (!drops)
        return;
    m_subscription = drops->events().listen(this, [this](const FileDropEvent &event) { handle(event); });
}

void FileDropTarget::handle(const FileDropEvent &event)
{
    if (!m_enabled || !m_widget || !m_widget->isVisible())
        return;
    // With the widget at (100, 50) in its window, an event at (120, 60) becomes (20, 10).
    const QPoint local = m_widget->mapFrom(m_widget->window(), event.position.toPoint());
    const bool over = m_widget->rect().contains(local);
    switch (event.kind) {
    case FileDropEvent::Kind::entered:
    case FileDropEvent::Kind::updated: setDragging(over); break;
    case FileDropEvent::Kind::exited: setDragging(false); break;
    case FileDropEvent::Kind::dropped:
        // Dragging ends first, also for a drop elsewhere, so onDragging(false) comes before
        // onDrop.
        setDragging(false);
        if (over && m_onDrop)
            m_onDrop(event.paths);
        break;
    }
}

void FileDropTarget::setDragging(bool dragging)
{
    // Repeated updates over the widget report only the first change.
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    if (m_onDragging)
        m_onDragging(dragging);
}

} // namespace tovrik
