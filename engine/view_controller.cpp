#include "engine/view_controller.h"

namespace engine {

ViewController::ViewController(int width, int height, const EngineProject &project) : m_view(new EngineView)
{
    m_view->resize(width, height);
    m_engine = std::make_unique<Engine>(project, m_view);
    if (!m_engine->run(&m_error))
        m_engine.reset();
}

ViewController::~ViewController()
{
    // The engine first: its plug-ins and the application's channels may still refer to the view.
    m_engine.reset();
    delete m_view.data();
}

} // namespace engine
