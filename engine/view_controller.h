#pragma once

#include "engine/engine.h"
#include "engine/engine_view.h"

#include <QPointer>

#include <memory>

namespace engine {

// The engine and its view for one host window: made for a size and a project, it starts the
// application at once. When the application fails to start it keeps its view but has no engine,
// and errorString() says why.
class ViewController {
public:
    ViewController(int width, int height, const EngineProject &project);
    ~ViewController();
    ViewController(const ViewController &) = delete;
    ViewController &operator=(const ViewController &) = delete;

    Engine *engine() const { return m_engine.get(); }
    EngineView *view() const { return m_view; }
    QString errorString() const { return m_error; }

private:
    QPointer<EngineView> m_view;
    std::unique_ptr<Engine> m_engine;
    QString m_error;
};

} // namespace engine
