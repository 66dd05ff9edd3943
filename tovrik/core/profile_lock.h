#pragma once

#include <QFuture>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace tovrik {

// One running copy per profile (data folder). The copy that holds the lock file
// "<folder>/ordova.lock" listens on the local socket "<folder>/ordova.socket"; a later start asks it
// there to bring its window to the front. Both live in the owner-only data folder, so no other
// user's process can take the lock or the socket's name.
class ProfileLock : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // This copy holds the lock.
        acquired,
        // Another copy holds it and brought its window to the front.
        raisedOther,
        // Another copy holds it and did not answer.
        heldByOther,
    };

    // `raise` is called (on this thread) when a later start asks this copy to show itself.
    ProfileLock(QString folder, std::function<void()> raise, QObject *parent = nullptr);
    ~ProfileLock() override;

    // Takes the lock, or asks the copy holding it to show its window; that copy has
    // `answerTimeoutMs` to answer. Throws std::system_error when the lock file cannot be made.
    QFuture<Outcome> acquire(int answerTimeoutMs = 3000);

    static QString lockFileOf(const QString &folder);
    static QString socketOf(const QString &folder);

private:
    void listen();

    QString m_folder;
    std::function<void()> m_raise;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace tovrik
