#pragma once

#include "engine/api/app_engine.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace engine {

// The engine's view: the widget the host places in its window and the application fills with
// its root. It reports when the root arrives and when frames have been painted.
class EngineView final : public QWidget, public AppView {
public:
    explicit EngineView(QWidget *parent = nullptr);
    ~EngineView() override;

    QWidget *widget() override { return this; }
    void setRoot(QWidget *root) override;
    void onFirstFrame(std::function<void()> callback) override;

    QWidget *root() const { return m_root; }
    bool hasPaintedFrame() const { return m_painted; }

    // Runs `callback` once the root has been handed over (at once when it has been already).
    void setRootReadyCallback(std::function<void()> callback);
    // Runs `callback` once after the next painted frame.
    void setNextFrameCallback(std::function<void()> callback);
    // Schedules a repaint of the whole view, so that a frame is pending.
    void forceRedraw();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void framePainted();
    void frameFlushed();

    QPointer<QWidget> m_root;
    bool m_painted = false;
    bool m_flushPending = false;
    std::function<void()> m_rootReady;
    std::vector<std::function<void()>> m_firstFrame;
    std::vector<std::function<void()>> m_nextFrame;
};

} // namespace engine
