#include "tovrik_ui/animation/c_pressable_wrapper.h"

#include "tovrik_ui/animation/transform_effect.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tovrik_ui {

CPressableWrapper::CPressableWrapper(QWidget *child, std::function<void()> onTap, bool enabled, QWidget *parent)
    : QWidget(parent), m_child(child), m_onTap(std::move(onTap)), m_enabled(enabled)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    if (!m_enabled && !m_onTap)
        return;
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    if (m_enabled) {
        m_effect = new TransformEffect(this);
        setGraphicsEffect(m_effect);
        connect(&m_press, &PressScale::changed, this, [this] { m_effect->setScale(m_press.scale()); });
    }
    watch(this);
}

void CPressableWrapper::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *c : object->children()) {
        if (c->isWidgetType())
            watch(c);
    }
}

bool CPressableWrapper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *added = static_cast<QChildEvent *>(event)->child();
        if (added->isWidgetType())
            watch(added);
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_down = true;
            if (m_enabled)
                m_press.setPressed(true);
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_down)
            break;
        m_down = false;
        m_press.setPressed(false);
        const bool inside = rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()));
        if (inside && m_onTap)
            m_onTap();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovrik_ui
