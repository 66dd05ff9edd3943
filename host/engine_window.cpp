#include "host/engine_window.h"

#include "host/layout_settling.h"

#include "plugins/host_plugins.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

#include <cstdio>

namespace host {

EngineWindow::EngineWindow(engine::EngineProject project) : m_project(std::move(project)) {}

EngineWindow::~EngineWindow()
{
    // The engine (and the application's widgets in its view) go before the window.
    m_controller.reset();
}

bool EngineWindow::open(const QString &title, const QPoint &origin, const QSize &size)
{
    m_controller.reset();
    setWindowTitle(title);
    move(origin);
    resize(size);

    m_controller = std::make_unique<engine::ViewController>(size.width(), size.height(), m_project);
    engine::Engine *engine = m_controller->engine();
    engine::EngineView *view = m_controller->view();
    if (!engine || !view) {
        m_error = m_controller->errorString();
        m_controller.reset();
        return false;
    }
    engine->setFatalErrorHandler([](const QString &reason) {
        std::fprintf(stderr, "tovrik: %s\n", QString(reason).replace(u'\n', u' ').toLocal8Bit().constData());
        std::fflush(stderr);
        QCoreApplication::exit(1);
    });

    RegisterHostPlugins(engine->ref());

    // The view fills the window and the application's root fills the view, painting all of it:
    // a background of the window's own under them would be painted for nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setFocusProxy(view);
    view->setFocus();

    view->setRootReadyCallback([this] {
        showNormal();
        // The first frame shows the root as laid out for the window, not on its way there.
        settlePendingLayouts();
    });
    view->forceRedraw();
    return true;
}

void EngineWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_quitWhenClosed)
        QCoreApplication::exit(0);
}

} // namespace host
