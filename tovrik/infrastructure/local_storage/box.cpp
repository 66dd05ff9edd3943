#include "tovrik/infrastructure/local_storage/box.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_file.h"

#include "foundation/futures.h"

#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace tovrik {

Box::Box(QString name, QString path, std::shared_ptr<const BoxAdapterRegistry> adapters)
    : m_name(std::move(name)), m_path(std::move(path)), m_adapters(std::move(adapters)),
      m_context(std::make_unique<QObject>()), m_thread(QThread::currentThread())
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw BoxIoError(QStringLiteral("Cannot open %1 for reading: %2").arg(m_path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BoxIoError(QStringLiteral("Cannot read %1: %2").arg(m_path, file.errorString()));
    for (auto &[key, value] : box_file::decode(bytes, *m_adapters)) {
        // Kept with its frame so that later writes re-encode only what they change.
        QByteArray frame = box_file::encodeEntry(key, value, *m_adapters);
        m_entries.insert(key, Entry{std::move(value), std::move(frame)});
    }
}

Box::~Box()
{
    close();
    *m_alive = false;
}

std::optional<BoxValue> Box::get(const QString &key) const
{
    ORDOVA_ASSERT_THREAD(m_thread, "Box::get");
    const auto found = m_entries.constFind(key);
    if (found == m_entries.constEnd())
        return std::nullopt;
    return found->value;
}

QFuture<void> Box::put(const QString &key, BoxValue value)
{
    ORDOVA_ASSERT_THREAD(m_thread, "Box::put");
    return enqueue(key, [value](const std::optional<BoxValue> &) { return std::optional<Outcome>(Outcome{false, value}); })
        .then(QtFuture::Launch::Sync, [](bool) {});
}

QFuture<void> Box::remove(const QString &key)
{
    ORDOVA_ASSERT_THREAD(m_thread, "Box::remove");
    return enqueue(key,
                   [](const std::optional<BoxValue> &current) {
                       return current ? std::optional<Outcome>(Outcome{true, {}}) : std::nullopt;
                   })
        .then(QtFuture::Launch::Sync, [](bool) {});
}

QFuture<bool> Box::update(const QString &key, Change change)
{
    ORDOVA_ASSERT_THREAD(m_thread, "Box::update");
    return enqueue(key, [change](const std::optional<BoxValue> &current) -> std::optional<Outcome> {
        std::optional<BoxValue> next = change(current);
        if (!next)
            return std::nullopt;
        return Outcome{false, std::move(*next)};
    });
}

foundation::Stream<BoxEvent> Box::watch(std::optional<QString> key) const
{
    ORDOVA_ASSERT_THREAD(m_thread, "Box::watch");
    if (!key)
        return m_events.stream();
    return m_events.stream().where([key](const BoxEvent &event) { return event.key == *key; });
}

QFuture<bool> Box::enqueue(QString key, Job job)
{
    if (!m_open)
        return foundation::failedFuture<bool>(BoxError(QStringLiteral("The box %1 is closed").arg(m_name)));
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    m_queue.push_back(Pending{std::move(key), std::move(job), std::move(promise)});
    pump();
    return future;
}

void Box::pump()
{
    // A caller's continuation of a finished change may close or destroy this box; the token
    // outlives it and stops the loop.
    const std::shared_ptr<bool> alive = m_alive;
    while (*alive && m_open && !m_inFlight && !m_queue.empty()) {
        Pending pending = std::move(m_queue.front());
        m_queue.pop_front();

        std::optional<Outcome> outcome;
        QMap<QString, Entry> next = m_entries;
        try {
            outcome = pending.job(get(pending.key));
            if (outcome) {
                if (outcome->remove)
                    next.remove(pending.key);
                else
                    next.insert(pending.key,
                                Entry{outcome->value, box_file::encodeEntry(pending.key, outcome->value, *m_adapters)});
            }
        } catch (...) {
            finish(pending, std::current_exception(), false);
            continue;
        }
        if (!outcome) {
            finish(pending, nullptr, false);
            continue;
        }

        QByteArray file = box_file::header();
        for (const Entry &entry : next)
            file.append(entry.frame);
        QFuture<void> write = QtConcurrent::run([path = m_path, file] { box_file::writeAtomically(path, file); });
        const quint64 ticket = ++m_lastTicket;
        m_inFlight = InFlight{std::move(pending), std::move(next), std::move(*outcome), write, ticket};
        // Called whether the write succeeded or failed; completeWrite() tells them apart. When the
        // box was closed or destroyed meanwhile, close() has completed this write already. A
        // watcher owned by the context, not a continuation with it: the worker thread would post
        // that continuation to the context while ~Box may be destroying it, whereas a watcher's
        // destruction stops the future from reaching it.
        auto *watcher = new QFutureWatcher<void>(m_context.get());
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, alive, ticket, watcher] {
            watcher->deleteLater();
            if (!*alive || !m_inFlight || m_inFlight->ticket != ticket)
                return;
            completeWrite();
            if (*alive)
                pump();
        });
        watcher->setFuture(write);
    }
}

foundation::Stream<BoxSaveFailure> Box::saveFailures() const
{
    ORDOVA_ASSERT_THREAD(m_thread, "Box::saveFailures");
    return m_saveFailures.stream();
}

void Box::completeWrite()
{
    InFlight current = std::move(*m_inFlight);
    m_inFlight.reset();
    std::optional<BoxSaveFailure> failure;
    try {
        current.write.waitForFinished();
    } catch (...) {
        try {
            std::rethrow_exception(foundation::unwrapException(std::current_exception()));
        } catch (const BoxIoError &error) {
            failure = BoxSaveFailure{error.message(), error.cause()};
        } catch (const std::exception &error) {
            failure = BoxSaveFailure{QString::fromUtf8(error.what()), std::nullopt};
        } catch (...) {
            failure = BoxSaveFailure{QStringLiteral("unknown failure"), std::nullopt};
        }
    }
    // Taken in also when the file was not written: the old file is whole, and the change is the
    // user's until the program ends or a later write stores it.
    m_entries = std::move(current.next);
    m_events.add(BoxEvent{current.pending.key, current.outcome.value, current.outcome.remove});
    if (!failure)
        m_unsaved = false;
    else if (!std::exchange(m_unsaved, true))
        m_saveFailures.add(*failure);
    finish(current.pending, nullptr, true);
}

void Box::finish(const Pending &pending, std::exception_ptr failure, bool written)
{
    if (failure)
        pending.promise->setException(failure);
    else
        pending.promise->addResult(written);
    pending.promise->finish();
}

void Box::close()
{
    ORDOVA_ASSERT_THREAD(m_thread, "Box::close");
    if (!m_open)
        return;
    m_open = false;
    // From here on the write under way is completed here; its continuation finds it gone.
    if (m_inFlight)
        completeWrite();
    const auto failure = std::make_exception_ptr(BoxError(QStringLiteral("The box %1 was closed").arg(m_name)));
    std::deque<Pending> queued = std::move(m_queue);
    m_queue.clear();
    for (const Pending &pending : queued)
        finish(pending, failure, false);
    m_events.close();
    m_saveFailures.close();
}

} // namespace tovrik
