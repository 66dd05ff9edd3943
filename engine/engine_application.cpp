#include "engine/engine_application.h"

#include "engine/uncaught_errors.h"

#include <QFontDatabase>
#include <QThread>

namespace engine {

EngineApplication::EngineApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Listing the system's fonts reads the whole font configuration and looks at every installed
    // face: milliseconds that the first text set would otherwise wait for on this thread. The
    // font database serialises its users, so text set meanwhile waits for the list instead of
    // reading it a second time.
    m_fontPrefetch.reset(QThread::create([] { QFontDatabase::families(); }));
    m_fontPrefetch->start();
}

EngineApplication::~EngineApplication()
{
    m_fontPrefetch->wait();
}

bool EngineApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

} // namespace engine
