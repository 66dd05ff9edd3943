#pragma once

#include "engine/binary_messenger.h"

#include <exception>
#include <memory>

namespace engine {

// The named channels between the application and the plug-ins: two handler tables, one per side,
// and the delivery rules both share.
//
// - Channels run on the main thread: a message is handled there, in a later turn of the event
//   loop (so plug-ins registered after a message was sent still receive it), and its reply is
//   delivered there, after the sender's call returned.
// - Every message gets exactly one reply: "not implemented" when the channel has no handler, an
//   error reply when the handler throws or lets go of its reply without answering; further
//   answers are ignored.
// - A reply for a sender that is gone (the messenger destroyed) is dropped.
class Messenger {
public:
    using ErrorReporter = std::function<void(std::exception_ptr error, const QString &context)>;

    Messenger();
    ~Messenger();
    Messenger(const Messenger &) = delete;
    Messenger &operator=(const Messenger &) = delete;

    // The plug-ins' end: sends to the application's handlers.
    BinaryMessenger &platformSide();
    // The application's end: sends to the plug-ins' handlers.
    BinaryMessenger &appSide();

    // Where failures of the application's handlers and reply callbacks go.
    void setAppErrorReporter(ErrorReporter reporter);

    // Which end a message comes from or goes to, and the shared handler tables (messenger.cpp).
    enum class Side;
    struct State;

private:
    class Endpoint;
    std::shared_ptr<State> m_state;
    std::unique_ptr<Endpoint> m_platformSide;
    std::unique_ptr<Endpoint> m_appSide;
};

} // namespace engine
