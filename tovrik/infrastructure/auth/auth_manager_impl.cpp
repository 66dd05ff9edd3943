/*
 * Moves the device between its local-only and synced states at sign-in and sign-out, and tries to
 * send queued changes before a sign-out. Sign-in and sign-out each build a list of steps that
 * inSequence runs on the main thread, so the order of the list is the order of the work. The
 * sending before sign-out is a coroutine racing a delay: the first to end stops the other's
 * effect, counts what is left in the queue and gives the answer. Callbacks keep the manager alive
 * through shared_from_this, so it must be owned by a shared pointer.
 */
#include "tovrik/infrastructure/auth/auth_manager_impl.h"

#include "tovrik/core/future_steps.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"
#include "tovrik/infrastructure/database/powersync/tovrik_connector.h"
#include "tovrik/infrastructure/database/powersync/user_edits.h"

#include "replivo/database/power_sync_database.h"
#include "replivo/database/sqlite_connection.h"
#include "replivo/database/sqlite_exception.h"
#include "replivo/sync/async.h"

#include "foundation/stream.h"
#include "foundation/futures.h"

#include <QPromise>
#include <QSet>

#include <functional>
#include <utility>

namespace tovrik {

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Recognised by the start of SQLite's message, as in "no such table: labels". A message with other
// words in front does not match and is treated as a real failure.
bool isMissingTable(const replivo::SqliteException &e)
{
    return e.message().startsWith(QStringLiteral("no such table"));
}

// Sign-out's stop: set when it has answered (the end of the sending or the bound). The upload
// then being waited for is let go at once, so the sending coroutine ends with the answer and is
// never left suspended on an upload that may not end.
class SendingStop {
public:
    bool stopped() const { return m_stopped; }

    void stop()
    {
        // Set before the promise is finished, because finishing may resume the sending coroutine
        // at once and the next thing it reads is stopped().
        m_stopped = true;
        if (m_waiting && !m_waiting->future().isFinished())
            m_waiting->finish();
        // The callbacks of untilStopped hold their own reference, so an upload that ends later
        // still finds the promise, sees it finished and does nothing.
        m_waiting.reset();
    }

    // The upload's outcome, or nothing once stopped (whichever comes first).
    QFuture<void> untilStopped(QFuture<void> upload)
    {
        // A promise apart from the upload, so that stop() can end the waiting without cancelling
        // the upload itself, which others may share. Only the latest promise is remembered, so one
        // upload may be waited for at a time.
        auto waiting = std::make_shared<QPromise<void>>();
        waiting->start();
        m_waiting = waiting;
        const auto settle = [waiting](QFuture<void> done) {
            // stop() may have come first, and the outcome of the upload then no longer matters.
            if (waiting->future().isFinished())
                return;
            try {
                done.waitForFinished(); // rethrows a failure
            } catch (...) {
                waiting->setException(std::current_exception());
            }
            waiting->finish();
        };
        // Qt does not run settle for a cancelled upload; without this handler the coroutine would
        // stay suspended until stop().
        const auto cancelled = [waiting] {
            if (!waiting->future().isFinished())
                waiting->finish();
        };
        upload.then(QtFuture::Launch::Sync, settle).onCanceled(cancelled);
        return waiting->future();
    }

private:
    bool m_stopped = false;
    std::shared_ptr<QPromise<void>> m_waiting;
};

// The sending half of uploadPendingChanges: stops once `stop` is set, also in the middle of an upload.
replivo::Async<void> sendQueuedBeforeLogout(PowerSyncDatabasePtr database, TovrikConnectorPtr connector, std::shared_ptr<SendingStop> stop)
{
    const QString countSql = QStringLiteral("SELECT count(*) FROM ps_crud");
    // Counts the rows of the upload queue; the loop judges progress by comparing this number
    // before and after an upload.
    qint64 left = (co_await database->get(countSql)).at(0).toLongLong();
    while (left > 0 && !stop->stopped()) {
        // A failed upload is rethrown here and leaves the loop, so the sending ends at the first
        // failure; uploadPendingChanges logs it.
        co_await stop->untilStopped(connector->uploadData(*database));
        // After a stop the wait returns although the upload may still be running, so the queue is
        // not counted again and no further upload begins.
        if (stop->stopped())
            break;
        const qint64 now = (co_await database->get(countSql)).at(0).toLongLong();
        // With 5 rows queued, an upload that leaves 3 goes on to another round with left at 3; if
        // the next one still leaves 3, the loop ends.
        if (now >= left)
            break; // held back (no organisation to upload to): trying again changes nothing
        left = now;
    }
}

// The history entries still queued whose item or label has no edit queued (the edit went up,
// its entry did not): each such element is one more change that signing out would lose.
qint64 historyOnlyEdits(replivo::SqliteConnection &connection, const QList<replivo::CrudEntry> &entries, const QList<UserEdit> &edits)
{
    // Holds keys made of table and id, such as items/7. It starts with the elements that have an
    // edit of their own, so their history entries add nothing to the result.
    QSet<QString> counted;
    for (const UserEdit &edit : edits)
        counted.insert(edit.table + u'/' + edit.id);
    const auto field = [](const replivo::CrudEntry &entry, const char *name) -> QString {
        // Missing data, a missing field and a value that is not a string all give an empty string,
        // which the loop below treats as unknown.
        if (!entry.data)
            return {};
        const auto found = entry.data->find(name);
        return found != entry.data->end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
    };
    qint64 more = 0;
    for (const replivo::CrudEntry &entry : entries) {
        // The removal of a history entry is not a change to an item or label, so it is not
        // counted.
        if (entry.table != QLatin1String("changelog") || entry.op == replivo::UpdateType::remove)
            continue;
        QString type = field(entry, "elementType");
        QString element = field(entry, "elementId");
        // The queued data may lack the element, so it is looked up in the stored history row. The
        // type is read from the same row, so that the two belong together.
        if (element.isEmpty()) {
            try {
                const replivo::ResultSet rows =
                    connection.execute(QStringLiteral("SELECT elementType, elementId FROM changelog WHERE id = ?"), {entry.id});
                if (!rows.isEmpty()) {
                    type = rows.first().at(0).toString();
                    element = rows.first().at(1).toString();
                }
            } catch (const replivo::SqliteException &e) {
                // Without the table the element stays unknown and the entry is counted under its
                // own id. Any other failure leaves the read and makes uploadPendingChanges treat
                // the queue as unreadable.
                if (!isMissingTable(e))
                    throw;
            }
        }
        // An unknown element of entry 9 gives changelog/9, so it stands for itself; type label
        // with element 4 gives labels/4; any other type gives items/4. The prefixes must match the
        // table names that userEditsOf reports, or an element would be counted twice.
        const QString key = element.isEmpty() ? QStringLiteral("changelog/") + entry.id
                                              : (type == QLatin1String("label") ? QStringLiteral("labels/") : QStringLiteral("items/")) + element;
        if (!counted.contains(key)) {
            // Remembered so that several entries of one element count once: with an edit for
            // items/4 and entries for items/4, items/5 and items/5, the result is 1.
            counted.insert(key);
            ++more;
        }
    }
    return more;
}

} // namespace

const QStringList &AuthManagerImpl::accountTables()
{
    static const QStringList tables{"organization", "user", "session", "member", "invitation"};
    return tables;
}

const QStringList &AuthManagerImpl::localOnlyTables()
{
    // changelog_edits: which history entries hold which queued edits (with their changes).
    static const QStringList tables{"local_items", "local_items_labels", "local_labels", "local_user_settings", "local_changelog",
                                    "label_hierarchy", "changelog_edits"};
    return tables;
}

const QStringList &AuthManagerImpl::syncedTables()
{
    static const QStringList tables{"items", "items_labels", "labels", "user_settings", "changelog"};
    return tables;
}

AuthManagerImpl::AuthManagerImpl(PowerSyncDatabasePtr database, SyncConnectionPtr syncConnection, TovrikConnectorPtr connector,
                                 CookieHttpClientPtr cookieHttpClient, LocalSettingsRepositoryPtr localSettingsRepository,
                                 foundation::LoggerPtr logger, DelayerPtr delayer)
    : m_database(std::move(database)),
      m_syncConnection(std::move(syncConnection)),
      m_connector(std::move(connector)),
      m_cookieHttpClient(std::move(cookieHttpClient)),
      m_localSettingsRepository(std::move(localSettingsRepository)),
      m_logger(std::move(logger)),
      m_delayer(std::move(delayer))
{
}

// The queue, the link rows and the history rows are all read through one connection in a single
// read callback, and the sum is made there. Two edits and one element with only a history entry
// give 3.
QFuture<qint64> AuthManagerImpl::queuedEdits() const
{
    return m_database->read([](replivo::SqliteConnection &connection) {
        QList<replivo::CrudEntry> entries;
        // Read in queue order, the order in which the changes were made.
        for (const replivo::Row &row : connection.execute(QStringLiteral("SELECT id, tx_id, data FROM ps_crud ORDER BY id")))
            entries.append(replivo::CrudEntry::fromRow(row));
        const QList<UserEdit> edits = userEditsOf(entries, [&connection](const QString &linkId) -> std::optional<QString> {
            const replivo::ResultSet rows = connection.execute(QStringLiteral("SELECT itemId FROM items_labels WHERE id = ?"), {linkId});
            // A link that is no longer stored, or has no item, gives nothing instead of an empty
            // item id.
            if (rows.isEmpty() || rows.first().at(0).isNull())
                return std::nullopt;
            return rows.first().at(0).toString();
        });
        return qint64(edits.size()) + historyOnlyEdits(connection, entries, edits);
    });
}

QFuture<UnsentChanges> AuthManagerImpl::uploadPendingChanges()
{
    const auto self = shared_from_this();
    const auto stop = std::make_shared<SendingStop>();
    // Filled by the listener below, which is in place before the first upload starts. It is copied
    // into the answer only after the queue has been counted, so refusals arriving during the count
    // are included.
    const auto refused = std::make_shared<QList<RefusedChanges>>();
    const auto promise = std::make_shared<QPromise<UnsentChanges>>();
    promise->start();
    // Every refusal answered from now on, to sign-out's uploads or to one the sync worker had in
    // flight. Heard at once, on the thread that answers uploads (this one).
    const auto heard = std::make_shared<foundation::Subscription>(
        m_connector->refusedChanges().listen(nullptr, [refused](const RefusedChanges &refusal) { refused->append(refusal); }));
    // Whichever comes first, the end of the sending or the bound, counts what is left; the other
    // finds the answer given, and nothing of the manager: the bound's wait may outlast it.
    const auto answer = std::make_shared<std::function<void()>>([self, stop, refused, promise, heard] {
        // Stopped before counting, so that the coroutine starts no further upload while the queue
        // is being read.
        stop->stop();
        self->queuedEdits()
            .then(foundation::mainThreadContext(),
                  [self, refused, promise, heard](qint64 left) {
                      self->m_logger->info(QStringLiteral("AuthManager.uploadPendingChanges: %1 queued changes left").arg(left));
                      heard->cancel();
                      promise->addResult(UnsentChanges{left, *refused});
                      promise->finish();
                  })
            .onFailed(foundation::mainThreadContext(), [self, refused, promise, heard] {
                self->m_logger->warning(QStringLiteral("AuthManager.uploadPendingChanges: Upload queue unreadable"),
                                        foundation::LogError(std::current_exception()));
                heard->cancel();
                // The refusals heard so far are passed on even though the count failed.
                promise->addResult(UnsentChanges{0, *refused});
                promise->finish();
            });
    });
    const auto settle = [answer] {
        // Taking the function out and leaving null makes it run once. If the sending ends after 2
        // seconds it runs then, and the bound at 15 seconds finds null. Both callers are on the
        // main thread, so no lock is needed. The references it holds are released once it has run.
        if (const std::function<void()> once = std::exchange(*answer, nullptr))
            once();
    };
    m_logger->debug(QStringLiteral("AuthManager.uploadPendingChanges: Sending queued changes"));
    QFuture<void> sending;
    // A throw before there is a future becomes a failed future, so that it takes the same path and
    // the answer is still given.
    try {
        sending = sendQueuedBeforeLogout(m_database, m_connector, stop).future();
    } catch (...) {
        sending = foundation::failedFuture<void>(std::current_exception());
    }
    // Taking the future itself lets this run after a failure too, and the failure ends here once
    // logged. Otherwise settle would be skipped and the answer would wait for the bound.
    sending.then(foundation::mainThreadContext(), [logger = m_logger](QFuture<void> done) {
               try {
                   done.waitForFinished();
               } catch (...) {
                   logger->warning(QStringLiteral("AuthManager.uploadPendingChanges: Upload failed"),
                                           foundation::LogError(std::current_exception()));
               }
           })
        .then(foundation::mainThreadContext(), settle);
    // Started right after the sending begins, so the bound covers all uploads together and not
    // each one.
    m_delayer->delay(uploadBound).then(foundation::mainThreadContext(), settle);
    return promise->future();
}

// Connecting counts as active too: a client still on its way to a connection must be stopped
// before the schema changes, just like a connected one.
bool AuthManagerImpl::syncActive() const
{
    const replivo::SyncStatus status = m_syncConnection->currentStatus();
    return status.connected || status.connecting;
}

QFuture<void> AuthManagerImpl::onLogin()
{
    const auto self = shared_from_this();
    m_logger->info(QStringLiteral("AuthManager.onLogin() - Starting login sequence"));
    // Read once, before any step runs. The disconnect changes the status, so asking again at the
    // end would find the client idle and skip the reconnect.
    const replivo::SyncStatus status = m_syncConnection->currentStatus();
    const bool wasActive = status.connected || status.connecting;
    m_logger->debug(QStringLiteral("AuthManager.onLogin: Status - connected=%1, connecting=%2")
                        .arg(flag(status.connected), flag(status.connecting)));

    QList<FutureStep> steps;
    if (wasActive)
        steps.append([self] { return self->disconnectAndWait(); });
    // Comes before syncEnabled is set: if the schema cannot be updated, the sequence ends with
    // that setting unchanged.
    steps.append([self] {
        self->m_logger->debug(QStringLiteral("AuthManager.onLogin: Updating schema to synced mode"));
        return self->m_database->updateSchema(makeSchema(true));
    });
    steps.append([self] {
        self->m_logger->debug(QStringLiteral("AuthManager.onLogin: Setting syncEnabled=true"));
        return self->m_localSettingsRepository->setSyncEnabled(true);
    });
    steps.append([self] { return self->m_localSettingsRepository->reset(); });
    steps.append([self] {
        self->m_logger->info(QStringLiteral("AuthManager.onLogin: SUCCESS - Login complete"));
        return QtFuture::makeReadyFuture();
    });
    // A client that was idle at the start is not connected by this sequence.
    if (wasActive) {
        steps.append([self] {
            self->m_logger->debug(QStringLiteral("AuthManager.onLogin: Reconnecting PowerSync"));
            return self->m_syncConnection->connect(self->m_connector);
        });
    }
    return inSequence(steps, foundation::mainThreadContext());
}

// Ignores a failing disconnect, whether thrown at once or carried by the future, and then waits on
// the reported status instead. The returned future ends with the polling, since unwrap joins the
// inner future to the outer one.
QFuture<void> AuthManagerImpl::disconnectAndWait()
{
    const auto self = shared_from_this();
    m_logger->debug(QStringLiteral("AuthManager.onLogin: Disconnecting PowerSync before schema update"));
    QFuture<void> disconnected;
    try {
        disconnected = m_syncConnection->disconnect();
    } catch (...) {
        disconnected = foundation::failedFuture<void>(std::current_exception());
    }
    return disconnected
        .then(foundation::mainThreadContext(),
              [self](QFuture<void> done) {
                  try {
                      done.waitForFinished();
                  } catch (...) {
                      self->m_logger->debug(QStringLiteral("AuthManager.onLogin: Disconnect call threw (may be expected): ")
                                            + foundation::describeException(std::current_exception()));
                  }
                  return self->pollUntilStopped(0);
              })
        .unwrap();
}

// Each round waits one interval and calls the method again with the count raised by one. A client
// that goes idle after 120 ms is checked at about 0, 50, 100 and 150 ms and ends with polls at 3.
// At 100 polls of 50 ms, about 5 seconds, the future still ends normally, so sign-in goes on even
// with an active client.
QFuture<void> AuthManagerImpl::pollUntilStopped(int polls)
{
    if (!syncActive() || polls >= maxPolls)
        return QtFuture::makeReadyFuture();
    const auto self = shared_from_this();
    return m_delayer->delay(pollInterval).then(foundation::mainThreadContext(), [self, polls] { return self->pollUntilStopped(polls + 1); }).unwrap();
}

QFuture<void> AuthManagerImpl::onRegistration()
{
    return m_localSettingsRepository->reset();
}

void AuthManagerImpl::safeDelete(replivo::SqliteConnection &connection, const QString &table) const
{
    try {
        // Names come only from the fixed lists above.
        connection.execute(QStringLiteral("DELETE FROM ") + table);
    } catch (const replivo::SqliteException &e) {
        // Other failures must leave this method: clearTables does not catch them, so they reach
        // disconnectAndClear, whose transaction then takes back the earlier deletes.
        if (!isMissingTable(e))
            throw;
        m_logger->debug(QStringLiteral("AuthManager._safeDelete: Table %1 not found, skipping").arg(table));
    }
}

// Runs as the callback of disconnectAndClear and must use the connection it is given, or the
// deletes would not belong to that transaction.
void AuthManagerImpl::clearTables(replivo::SqliteConnection &connection) const
{
    m_logger->debug(QStringLiteral("AuthManager.onLogout: Clearing auth tables"));
    for (const QString &table : accountTables())
        safeDelete(connection, table);
    m_logger->debug(QStringLiteral("AuthManager.onLogout: Clearing local-only tables"));
    for (const QString &table : localOnlyTables())
        safeDelete(connection, table);
    m_logger->debug(QStringLiteral("AuthManager.onLogout: Clearing synced user data tables"));
    for (const QString &table : syncedTables())
        safeDelete(connection, table);
}

QFuture<void> AuthManagerImpl::onLogout()
{
    const auto self = shared_from_this();
    const LocalSettingsRepositoryPtr settings = m_localSettingsRepository;
    const foundation::LoggerPtr logger = m_logger;
    // Makes a step that writes its line only when its turn comes, so the log shows how far a
    // failed sign-out got.
    const auto debug = [logger](const QString &line) {
        return [logger, line] {
            logger->debug(QStringLiteral("AuthManager.onLogout: ") + line);
            return QtFuture::makeReadyFuture();
        };
    };
    logger->info(QStringLiteral("AuthManager.onLogout() - Starting logout sequence"));
    // The order matters: syncing stops before the data is cleared, and the tables are emptied
    // before the schema becomes local-only. A failure ends the sequence, so if clearing the
    // cookies fails, the data and credentials are already gone while the settings and the schema
    // are unchanged.
    const QList<FutureStep> steps{
        [self] {
            self->m_logger->debug(QStringLiteral("AuthManager.onLogout: Disconnecting PowerSync"));
            // Asked when the step runs, not when the list is built; an idle client needs no
            // disconnect.
            return self->syncActive() ? self->m_syncConnection->disconnect() : QtFuture::makeReadyFuture();
        },
        [self] {
            return self->m_database->disconnectAndClear(
                [self](replivo::SqliteConnection &connection) { self->clearTables(connection); });
        },
        debug(QStringLiteral("PowerSync disconnected and cleared")),
        [self] {
            // Clearing the credentials gives no future to wait for, so a finished one is returned
            // to fit the list of steps.
            self->m_connector->clearCredentials();
            return QtFuture::makeReadyFuture();
        },
        debug(QStringLiteral("Connector credentials cleared")),
        [self] { return self->m_cookieHttpClient->clearCookies(); },
        debug(QStringLiteral("Cookies cleared")),
        [settings] { return settings->setCurrentUserId(std::nullopt); },
        [settings] { return settings->setCurrentUserEmail(std::nullopt); },
        [settings] { return settings->setCurrentUserName(std::nullopt); },
        [settings] { return settings->setCurrentOrganizationId(std::nullopt); },
        [settings] { return settings->setSyncEnabled(false); },
        [settings] { return settings->reset(); },
        [settings] { return settings->setHasCompletedLocalSetup(false); },
        debug(QStringLiteral("Local settings cleared")),
        [self] { return self->m_database->updateSchema(makeSchema(false)); },
        [self] { return self->m_database->refreshSchema(); },
        debug(QStringLiteral("Schema switched to local mode")),
        [logger] {
            logger->info(QStringLiteral("AuthManager.onLogout: SUCCESS - Logout complete"));
            return QtFuture::makeReadyFuture();
        },
    };
    // Takes the future so that it also runs after a failure, which is then logged and passed on to
    // the caller.
    return inSequence(steps, foundation::mainThreadContext()).then(QtFuture::Launch::Sync, [logger](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            // Unwrapped first, so that the log and the caller both get the underlying exception.
            const std::exception_ptr failure = foundation::unwrapException(std::current_exception());
            logger->error(QStringLiteral("AuthManager.onLogout FAILED"), foundation::LogError(failure));
            std::rethrow_exception(failure);
        }
    });
}

} // namespace tovrik
