#pragma once

#include <memory>

class QThread;

namespace tovrik {

// Work of the first frame that needs nothing of the application's state, done ahead while the
// user-interface thread would otherwise wait: the bundled text faces and the icon families of
// the first screens are registered on a worker from the start (the font database serialises its
// users, and every use of the bundled fonts registers them first), and the font engines of the
// kit's base text styles and icons are loaded on the user-interface thread (they are that
// thread's) while the database opens. Everything it makes is kept and used by the first frame as
// if made there; doing it again does nothing new. Needs a QGuiApplication.
class FirstFrameWarmUp {
public:
    FirstFrameWarmUp();
    // Waits for the worker.
    ~FirstFrameWarmUp();

    // Starts registering the bundled fonts on a worker.
    void start();
    // On the user-interface thread: registers what the worker has not yet and loads the engines.
    void finish();

private:
    std::unique_ptr<QThread> m_worker;
};

} // namespace tovrik
