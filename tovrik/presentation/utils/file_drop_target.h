#pragma once

#include "foundation/stream.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

namespace tovrik {

struct FileDropEvent;

// Makes a widget a target for files dragged onto the window (reported by the platform's file
// drops, in the window's logical pixels): a drag over the widget reports dragging, a drag that
// leaves it or the window reports not dragging, and a drop on it hands over the dropped paths.
// Disabled, it receives nothing. It listens while its widget is shown, through the file drops of
// the widget's provider container; without that service (a host that offers no drops) it stays
// silent.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    FileDropTarget(QWidget *widget, std::function<void(bool dragging)> onDragging, std::function<void(const QStringList &paths)> onDrop);
    ~FileDropTarget() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void subscribe();
    void handle(const FileDropEvent &event);
    void setDragging(bool dragging);

    QPointer<QWidget> m_widget;
    std::function<void(bool)> m_onDragging;
    std::function<void(const QStringList &)> m_onDrop;
    foundation::Subscription m_subscription;
    bool m_subscribed = false;
    bool m_enabled = true;
    bool m_dragging = false;
};

} // namespace tovrik
