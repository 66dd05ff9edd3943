#include "tovrik_ui/animation/c_pressable_wrapper.h"

#include "tovrik_ui/animation/transform_effect.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tovrik_ui {

CPressableWrapper::CPressableWrapper(QWidget *child, std::function<void()> onTap, bool enabled, QWidget *parent)
    : QWidget(parent), child_(child), onTap_(std::move(onTap)), enabled_(enabled)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    if (!enabled_ && !onTap_)
        return;
    if (onTap_)
        setCursor(Qt::PointingHandCursor);
    if (enabled_) {
        effect_ = new TransformEffect(this);
        setGraphicsEffect(effect_);
        connect(&press_, &PressScale::changed, this, [this] { effect_->setScale(press_.scale()); });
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
            down_ = true;
            if (enabled_)
                press_.setPressed(true);
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !down_)
            break;
        down_ = false;
        press_.setPressed(false);
        const bool inside = rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()));
        if (inside && onTap_)
            onTap_();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovrik_ui
