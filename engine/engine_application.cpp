#include "engine/engine_application.h"

#include "engine/uncaught_errors.h"

namespace engine {

EngineApplication::EngineApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool EngineApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

} // namespace engine
