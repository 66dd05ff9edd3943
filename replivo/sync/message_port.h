#pragma once

#include <QFuture>
#include <QMetaType>
#include <QVariant>

#include <functional>
#include <memory>

namespace replivo {

namespace detail {
struct PortState;
}

// The sending end of a ReceivePort: copyable, usable from any thread. A message is a copied value;
// sending to a closed port drops it.
class SendPort {
public:
    SendPort() = default;
    explicit SendPort(std::shared_ptr<detail::PortState> state) : m_state(std::move(state)) {}

    void send(const QVariant &message) const;
    bool isValid() const { return bool(m_state); }
    friend bool operator==(const SendPort &a, const SendPort &b) { return a.m_state == b.m_state; }

private:
    std::shared_ptr<detail::PortState> m_state;
};

// Where messages for one thread arrive: made on that thread, it hands each message sent to it to
// its handler there, in the order sent, through the thread's event loop. Messages that arrive
// before a handler is set wait for it. close() (or destruction) drops everything later.
class ReceivePort {
public:
    ReceivePort();
    ~ReceivePort();
    ReceivePort(const ReceivePort &) = delete;
    ReceivePort &operator=(const ReceivePort &) = delete;

    SendPort sendPort() const { return SendPort(m_state); }
    void listen(std::function<void(const QVariant &)> handler);
    void close();
    bool isClosed() const;

private:
    std::shared_ptr<detail::PortState> m_state;
};

// Runs functions on the thread that made it, in the order posted from any thread; once it is
// closed (or destroyed) later posts are dropped. Lets continuations of futures that settle on
// other threads come home without outliving their owner.
class Mailbox {
public:
    using Task = std::function<void()>;

    // A copyable handle for posting.
    class Poster {
    public:
        Poster() = default;
        explicit Poster(SendPort port) : m_port(std::move(port)) {}
        void post(Task task) const;

    private:
        SendPort m_port;
    };

    Mailbox();
    Poster poster() const { return Poster(m_port.sendPort()); }
    void post(Task task) const { poster().post(std::move(task)); }
    void close() { m_port.close(); }

private:
    ReceivePort m_port;
};

// Runs `then(future)` on the mailbox's thread once `future` has finished (dropped when the
// mailbox is closed by then).
template <typename T, typename F>
void whenFinished(QFuture<T> future, const Mailbox::Poster &home, F then)
{
    future.then(QtFuture::Launch::Sync, [home, then](QFuture<T> done) { home.post([then, done] { then(done); }); })
        .onCanceled([home, then, future] { home.post([then, future] { then(future); }); });
}

} // namespace replivo

Q_DECLARE_METATYPE(replivo::SendPort)
Q_DECLARE_METATYPE(replivo::Mailbox::Task)
