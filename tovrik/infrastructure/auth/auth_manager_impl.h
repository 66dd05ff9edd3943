#pragma once

#include "replivo/database/sqlite_connection.h"
#include "tovrik/core/delayer.h"
#include "tovrik/infrastructure/auth/auth_manager.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"
#include "tovrik/infrastructure/database/powersync/sync_connection.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

#include "foundation/logging/logger.h"

#include <QStringList>

namespace tovrik {

// The auth manager over the sync-client database. Sequences run as chains of awaited steps on the
// user-interface thread; database statements go through the single write connection. Keeps no
// state of its own.
class AuthManagerImpl final : public AuthManager, public std::enable_shared_from_this<AuthManagerImpl> {
public:
    // The tables sign-out empties, in this order.
    static const QStringList &accountTables();
    static const QStringList &localOnlyTables();
    static const QStringList &syncedTables();

    // Signing in polls the sync status every `pollInterval`, at most `maxPolls` times.
    AuthManagerImpl(PowerSyncDatabasePtr database, SyncConnectionPtr syncConnection, TovrikConnectorPtr connector,
                    CookieHttpClientPtr cookieHttpClient, LocalSettingsRepositoryPtr localSettingsRepository,
                    foundation::LoggerPtr logger, DelayerPtr delayer = Delayer::system());

    QFuture<void> onLogin() override;
    QFuture<void> onRegistration() override;
    // The account, local-only and synced tables are emptied inside the transaction that clears the
    // sync client's data: the DELETE uploads that deleting through the views queues are dropped
    // with it, and a failure leaves every table and the upload queue as they were. A table missing
    // from the current schema is skipped; any other failure of a delete fails the sign-out.
    QFuture<void> onLogout() override;
    // Sends queued transactions one after another through the connector until the queue is
    // empty, an upload fails or leaves the queue as it was, or `uploadBound` has passed; then
    // counts the user's edits still queued (userEditsOf), and one more for each item or label
    // whose history entry is queued without an edit of its own. An upload already in flight (the sync
    // worker's) is shared, not sent again; nothing waits for it past the bound, and no
    // transaction starts after it.
    QFuture<UnsentChanges> uploadPendingChanges() override;

    static constexpr std::chrono::milliseconds pollInterval{50};
    static constexpr int maxPolls = 100;
    static constexpr std::chrono::milliseconds uploadBound{15000};

private:
    QFuture<void> disconnectAndWait();
    QFuture<void> pollUntilStopped(int polls);
    QFuture<qint64> queuedEdits() const;
    bool syncActive() const;
    void clearTables(replivo::SqliteConnection &connection) const;
    void safeDelete(replivo::SqliteConnection &connection, const QString &table) const;

    PowerSyncDatabasePtr m_database;
    SyncConnectionPtr m_syncConnection;
    TovrikConnectorPtr m_connector;
    CookieHttpClientPtr m_cookieHttpClient;
    LocalSettingsRepositoryPtr m_localSettingsRepository;
    foundation::LoggerPtr m_logger;
    DelayerPtr m_delayer;
};

} // namespace tovrik
