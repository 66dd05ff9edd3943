#pragma once

#include "engine/engine_project.h"
#include "engine/view_controller.h"

#include <QWidget>

#include <memory>

namespace host {

// The program's main window: it owns the engine's view controller, shows the engine's view as
// its content, and is shown once the application has handed its root over.
class EngineWindow final : public QWidget {
public:
    explicit EngineWindow(engine::EngineProject project);
    ~EngineWindow() override;

    // Sets the window up at `origin` with a content of `size` (logical pixels, hidden), starts the
    // engine with the application, registers the plug-ins and attaches the view. False, with
    // errorString(), when the engine or the application cannot start.
    bool open(const QString &title, const QPoint &origin, const QSize &size);
    QString errorString() const { return m_error; }

    // Closing the window then ends the event loop with exit code 0.
    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }

    engine::ViewController *controller() const { return m_controller.get(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    engine::EngineProject m_project;
    std::unique_ptr<engine::ViewController> m_controller;
    QString m_error;
    bool m_quitWhenClosed = false;
};

} // namespace host
