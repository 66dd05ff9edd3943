/*
 * Lets one running copy hold a profile folder and has later copies ask it to show itself. acquire
 * tries the lock file first: the winner opens a local socket server in the folder, while a loser
 * connects to it, sends one request line and waits for one reply line. A wrong reply, a socket
 * error and silence past the time limit all end as heldByOther. The exchange runs on signals, so
 * both copies need a running event loop.
 */
#include "tovrik/core/profile_lock.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPromise>
#include <QTimer>

#include <cerrno>
#include <system_error>

namespace tovrik {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");

} // namespace

ProfileLock::ProfileLock(QString folder, std::function<void()> raise, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_raise(std::move(raise)), m_lock(lockFileOf(m_folder))
{
    // A copy that ended without letting go (killed, a crash) leaves a lock whose process is gone;
    // QLockFile takes such a lock over at once. A live holder's lock never goes stale.
    m_lock.setStaleLockTime(0);
}

ProfileLock::~ProfileLock()
{
    // Runs before the lock member is destroyed and unlocks, so this copy cannot remove the socket
    // file of the next holder.
    if (m_server)
        m_server->close();
}

QString ProfileLock::lockFileOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("ordova.lock"));
}

QString ProfileLock::socketOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("ordova.socket"));
}

QFuture<ProfileLock::Outcome> ProfileLock::acquire(int answerTimeoutMs)
{
    if (m_lock.tryLock(0)) {
        // Only after the lock is won: listen() removes the existing socket file, which would
        // otherwise cut off a live holder.
        listen();
        return QtFuture::makeReadyFuture(Outcome::acquired);
    }
    // LockFailedError means that another copy holds the lock. Other errors mean that the file
    // could not be made, and are thrown at once, not through the future.
    if (m_lock.error() != QLockFile::LockFailedError)
        throw std::system_error(m_lock.error() == QLockFile::PermissionError ? EACCES : EIO, std::generic_category(),
                                "cannot make the lock file " + lockFileOf(m_folder).toStdString());

    auto promise = std::make_shared<QPromise<Outcome>>();
    promise->start();
    auto *socket = new QLocalSocket(this);
    auto *timeout = new QTimer(socket);
    auto settled = std::make_shared<bool>(false);
    const auto settle = [promise, socket, settled](Outcome outcome) {
        // Several signals can end the wait, such as the reply followed by the error of the holder
        // hanging up; the first one decides.
        if (std::exchange(*settled, true))
            return;
        promise->addResult(outcome);
        promise->finish();
        // Deferred because settle runs inside a signal of this socket or its timer; the timer is a
        // child and goes with it.
        socket->deleteLater();
    };
    connect(socket, &QLocalSocket::connected, socket, [socket] { socket->write(kRaise); });
    connect(socket, &QLocalSocket::readyRead, socket, [socket, settle] {
        // A reply that arrives in pieces stays buffered until its line end is there.
        if (socket->canReadLine())
            settle(socket->readLine() == kRaised ? Outcome::raisedOther : Outcome::heldByOther);
    });
    connect(socket, &QLocalSocket::errorOccurred, socket, [settle] { settle(Outcome::heldByOther); });
    connect(timeout, &QTimer::timeout, socket, [settle] { settle(Outcome::heldByOther); });
    timeout->setSingleShot(true);
    timeout->start(answerTimeoutMs);
    // Comes last because a failed connection can report its error during this call, when the
    // handlers must already be in place.
    socket->connectToServer(socketOf(m_folder));
    return promise->future();
}

void ProfileLock::listen()
{
    // A socket file left by a copy that is gone answers nobody: this copy holds the lock now.
    const QString name = socketOf(m_folder);
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    // Limits connections to the same user, and has to be set before listen() to take effect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return; // later starts then say that Ordova is running instead of raising it
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (!peer->canReadLine())
                    return;
                if (peer->readLine() != kRaise) {
                    peer->disconnectFromServer();
                    return;
                }
                if (m_raise)
                    m_raise();
                // Sent after the callback has returned, so the other copy reports raisedOther only
                // once the request has been handled.
                peer->write(kRaised);
                peer->flush();
                peer->disconnectFromServer();
            });
        }
    });
}

} // namespace tovrik
