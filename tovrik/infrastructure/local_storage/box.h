#pragma once

#include "foundation/checks.h"
#include "foundation/stream.h"
#include "foundation/stream_controller.h"
#include "tovrik/infrastructure/local_storage/box_adapter_registry.h"
#include "tovrik/infrastructure/local_storage/box_save_failure.h"
#include "tovrik/infrastructure/local_storage/box_value.h"
#include "foundation/whole_file.h"

#include <QByteArray>
#include <QFuture>
#include <QMap>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThread>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace tovrik {

// A change of one key of a box: its new value, or its removal.
struct BoxEvent {
    QString key;
    BoxValue value;
    bool deleted = false;
};

// An open box: a file of key-value entries, all held decoded in memory once opened.
//
// Reads answer from memory at once. Writes are queued and run one at a time in the order they
// were asked for: each computes the new file from the contents the earlier writes left, writes it
// in the background as a new file renamed over the old one, and when it is done takes the change
// into memory and announces it on watch(). When the file system refuses the write, the old file
// stays whole and the change still holds in memory (the user's change is not lost while the
// program runs); the next write that succeeds stores it with everything else. The refusal is
// told on saveFailures(), once until a write succeeds again.
//
// Use a box on the thread that opened it.
class Box {
public:
    // Transforms the key's latest value (nothing when absent) into the value to store, or into
    // nothing to leave the box as it is.
    using Change = std::function<std::optional<BoxValue>(const std::optional<BoxValue> &current)>;

    // Reads the box file at `path` (an absent file is an empty box). Fails with BoxIoError when
    // the file cannot be read, and as box_file::decode when its contents cannot be.
    Box(QString name, QString path, std::shared_ptr<const BoxAdapterRegistry> adapters);
    ~Box();
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;

    const QString &name() const { return m_name; }
    const QString &path() const { return m_path; }
    bool isOpen() const { return m_open; }

    // The stored value, or nothing when the key is absent.
    std::optional<BoxValue> get(const QString &key) const;
    bool containsKey(const QString &key) const
    {
        ORDOVA_ASSERT_THREAD(m_thread, "Box::containsKey");
        return m_entries.contains(key);
    }
    QStringList keys() const
    {
        ORDOVA_ASSERT_THREAD(m_thread, "Box::keys");
        return m_entries.keys();
    }

    // Completes when the value is taken in (written, or held in memory when the file system
    // refused the write: see saveFailures()).
    QFuture<void> put(const QString &key, BoxValue value);
    // Completes when the key is gone (at once when it was absent).
    QFuture<void> remove(const QString &key);
    // Queues `change` behind every earlier write and runs it with the value those writes left.
    // The answer tells whether the box changed; a throwing change fails it and changes nothing.
    QFuture<bool> update(const QString &key, Change change);

    // Every stored change from now on, of one key or of all keys. Ends when the box closes.
    foundation::Stream<BoxEvent> watch(std::optional<QString> key = std::nullopt) const;

    // A write the file system refused, told when the file last written was saved whole; later
    // refusals are not told again until a write has succeeded. Ends when the box closes.
    foundation::Stream<BoxSaveFailure> saveFailures() const;

    // Waits for the write under way, fails the queued ones and ends the watches.
    void close();

private:
    struct Entry {
        BoxValue value;
        QByteArray frame;
    };
    // What a queued change answers: nothing to do, a new value, or the removal of the key.
    struct Outcome {
        bool remove = false;
        BoxValue value;
    };
    using Job = std::function<std::optional<Outcome>(const std::optional<BoxValue> &)>;
    struct Pending {
        QString key;
        Job job;
        std::shared_ptr<QPromise<bool>> promise;
    };

    // The write under way: what it asked for and the contents it leaves when it succeeds.
    struct InFlight {
        Pending pending;
        QMap<QString, Entry> next;
        Outcome outcome;
        QFuture<void> write;
        quint64 ticket = 0;
    };

    QFuture<bool> enqueue(QString key, Job job);
    void pump();
    void completeWrite();
    static void finish(const Pending &pending, std::exception_ptr failure, bool written);

    const QString m_name;
    const QString m_path;
    const std::shared_ptr<const BoxAdapterRegistry> m_adapters;
    QMap<QString, Entry> m_entries;
    std::deque<Pending> m_queue;
    std::optional<InFlight> m_inFlight;
    bool m_open = true;
    foundation::StreamController<BoxEvent> m_events;
    foundation::StreamController<BoxSaveFailure> m_saveFailures;
    // Whether memory holds changes the file lacks, told on m_saveFailures already.
    bool m_unsaved = false;
    // Continuations of background writes come back to the box's thread through this object.
    std::unique_ptr<QObject> m_context;
    // The thread that opened the box, the only one that may use it.
    QThread *const m_thread;
    // Cleared when the box is destroyed; loops and continuations holding it stop there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    quint64 m_lastTicket = 0;
};

using BoxPtr = std::shared_ptr<Box>;

} // namespace tovrik
