#pragma once

#include <QApplication>

namespace engine {

// The application object of a program that runs the engine: an exception that escapes the
// delivery of an event is handed to the running application's error hook (or written to
// standard error) instead of ending the process.
class EngineApplication final : public QApplication {
public:
    EngineApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace engine
