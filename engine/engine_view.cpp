#include "engine/engine_view.h"

#include <QCoreApplication>
#include <QEvent>

namespace engine {

EngineView::EngineView(QWidget *parent) : QWidget(parent)
{
    // Dropped files reach the view unless a widget of the application takes them itself.
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
}

EngineView::~EngineView()
{
    // The root goes with the view; the callbacks may hold objects of the application.
    delete m_root.data();
}

void EngineView::setRoot(QWidget *root)
{
    if (root == m_root)
        return;
    delete m_root.data();
    m_root = root;
    if (root) {
        root->setParent(this);
        root->setGeometry(rect());
        root->installEventFilter(this);
        root->show();
        root->setFocus();
    }
    if (root && m_rootReady)
        std::exchange(m_rootReady, {})();
}

void EngineView::onFirstFrame(std::function<void()> callback)
{
    if (!callback)
        return;
    if (m_painted) {
        QMetaObject::invokeMethod(this, std::move(callback), Qt::QueuedConnection);
        return;
    }
    m_firstFrame.push_back(std::move(callback));
}

void EngineView::setRootReadyCallback(std::function<void()> callback)
{
    if (m_root && callback) {
        callback();
        return;
    }
    m_rootReady = std::move(callback);
}

void EngineView::setNextFrameCallback(std::function<void()> callback)
{
    if (callback)
        m_nextFrame.push_back(std::move(callback));
}

void EngineView::forceRedraw()
{
    update();
    if (m_root)
        m_root->update();
}

bool EngineView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::Paint)
        framePainted();
    return QWidget::eventFilter(watched, event);
}

bool EngineView::event(QEvent *event)
{
    if (event->type() == QEvent::Paint)
        framePainted();
    return QWidget::event(event);
}

void EngineView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

// A paint event comes before its frame reaches the screen: the frame counts as painted in the
// next turn of the event loop, after the window's backing store has been flushed.
void EngineView::framePainted()
{
    if (m_flushPending)
        return;
    m_flushPending = true;
    QMetaObject::invokeMethod(this, [this] { frameFlushed(); }, Qt::QueuedConnection);
}

void EngineView::frameFlushed()
{
    m_flushPending = false;
    std::vector<std::function<void()>> callbacks = std::exchange(m_nextFrame, {});
    if (!m_painted) {
        m_painted = true;
        for (auto &callback : std::exchange(m_firstFrame, {}))
            callbacks.push_back(std::move(callback));
    }
    for (auto &callback : callbacks)
        callback();
}

} // namespace engine
