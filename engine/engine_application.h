#pragma once

#include <QApplication>

#include <memory>

class QThread;

namespace engine {

// The application object of a program that runs the engine: an exception that escapes the
// delivery of an event is handed to the running application's error hook (or written to
// standard error) instead of ending the process. It reads the system's font list on a worker
// from the start, while the application library loads and starts.
class EngineApplication final : public QApplication {
public:
    EngineApplication(int &argc, char **argv);
    ~EngineApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::unique_ptr<QThread> m_fontPrefetch;
};

} // namespace engine
