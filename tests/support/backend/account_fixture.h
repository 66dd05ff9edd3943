#pragma once

// What the account tests share: a fake backend, the real settings store, database, HTTP and REST
// clients, the account repository and auth manager over them, and fakes of the sync connection,
// the delays and the shell's restart hook. Header only: tests that include it link tovrik_core.

#include "tovrik/core/delayer.h"
#include "tovrik/core/ui_restart_hook.h"
#include "tovrik/infrastructure/auth/auth_api_repository_impl.h"
#include "tovrik/infrastructure/auth/auth_manager_impl.h"
#include "tovrik/infrastructure/backend/client/request_log_interceptor.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"

#include "foundation/fake_clock.h"

#include "support/backend/fake_backend.h"
#include "support/backend/log_lines.h"
#include "support/event_loop.h"
#include "foundation/futures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// Waits that pass at once, moving a fake clock by their length; `onWait` hears the number of
// each wait as it happens.
class FakeDelayer final : public tovrik::Delayer {
public:
    QFuture<void> delay(std::chrono::milliseconds duration) override
    {
        waits.append(duration);
        fakeClock.advanceMilliseconds(duration.count());
        if (onWait)
            onWait(int(waits.size()));
        return QtFuture::makeReadyFuture();
    }
    const foundation::Clock &clock() const override { return fakeClock; }

    foundation::FakeClock fakeClock{foundation::DateTime::fromUtcParts(2026, 3, 10, 12)};
    QList<std::chrono::milliseconds> waits;
    std::function<void(int)> onWait;
};

// A sync client with a scripted status: after disconnect() it still reports its old status for
// `lingeringReads` more reads. Records "disconnect", "connect <user id>" and every status read.
class FakeSyncConnection final : public tovrik::SyncConnection {
public:
    replivo::SyncStatus currentStatus() const override
    {
        ++reads;
        if (failStatusReads > 0) {
            --failStatusReads;
            throw std::runtime_error("status unavailable");
        }
        if (disconnected && lingeringReads > 0) {
            --lingeringReads;
            return status;
        }
        return disconnected ? replivo::SyncStatus() : status;
    }
    QFuture<void> disconnect() override
    {
        calls.append(QStringLiteral("disconnect"));
        disconnected = true;
        if (failDisconnect)
            return foundation::failedFuture<void>(std::runtime_error("socket already closed"));
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> connect(const tovrik::TovrikConnectorPtr &) override
    {
        calls.append(QStringLiteral("connect"));
        disconnected = false;
        return QtFuture::makeReadyFuture();
    }

    replivo::SyncStatus status;
    mutable int lingeringReads = 0;
    mutable int reads = 0;
    // So many reads fail before they answer again.
    mutable int failStatusReads = 0;
    bool disconnected = false;
    bool failDisconnect = false;
    QStringList calls;
};

class FakeRestartHook final : public tovrik::UiRestartHook {
public:
    bool isMounted() const override { return mounted; }
    void restartUi() override { ++restarts; }
    bool mounted = true;
    int restarts = 0;
};

inline replivo::SyncStatus connectedStatus()
{
    replivo::SyncStatus status;
    status.connected = true;
    return status;
}

class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        quiet.maxHistoryItems = 5000;
        logger = std::make_shared<foundation::Logger>(quiet);

        store->init(dir.filePath(QStringLiteral("boxes")));
        tovrik::BoxAdapterRegistrar::registerAdapters(*store);
        settingsService = std::make_shared<tovrik::LocalSettingsService>(store, logger);
        await(settingsService->init());
        settings = std::make_shared<tovrik::LocalSettingsRepositoryImpl>(settingsService, logger);

        http = std::make_shared<tovrik::CookieHttpClient>(backend.baseUrl(), logger, dir.filePath(QStringLiteral(".cookies")),
                                                          tovrik::CookieHttpClient::Options{});
        openapi = tovrik::Openapi::create(QUrl(backend.baseUrl()), http, {std::make_shared<tovrik::RequestLogInterceptor>(logger)});
        repository = std::make_shared<tovrik::AuthApiRepositoryImpl>(openapi, settings, logger);
        connector = std::make_shared<tovrik::TovrikConnector>(openapi);
        connector->setLogger(logger);
    }
    void TearDown() override
    {
        // Settings writes that were started without being awaited finish before the store goes.
        await(settingsService->modifySettings([](const tovrik::LocalSettings &) { return std::optional<tovrik::LocalSettings>(); }));
        if (http)
            http->close();
    }

    // Opens the database file in the given mode and makes the auth manager over it.
    void openDatabase(bool synced)
    {
        database = await(tovrik::initPowerSyncAt(dir.filePath(QStringLiteral("tovrik.db")), synced, logger));
        manager = std::make_shared<tovrik::AuthManagerImpl>(database, sync, connector, http, settings, logger, delayer);
    }

    replivo::ResultSet sql(const QString &statement, const QVariantList &parameters = {})
    {
        return await(database->execute(statement, parameters));
    }
    qint64 count(const QString &table) { return sql(QStringLiteral("SELECT count(*) FROM ") + table).at(0).at(0).toLongLong(); }

    tovrik::LocalSettings storedSettings() { return await(settings->get()); }

    // "<key>: <message>" of every kept record.
    QStringList lines() const { return keyedLines(logger); }
    // The kept lines that start with `prefix`, in order.
    QStringList linesStartingWith(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : lines()) {
            const QString message = line.section(QStringLiteral(": "), 1);
            if (message.startsWith(prefix))
                out << line;
        }
        return out;
    }
    // Every kept record as displayed, with errors and stack traces.
    QString logText() const { return displayedLog(logger); }

    // The message of the failure of `future`, or "" when it succeeded.
    static QString failureOf(QFuture<void> future)
    {
        try {
            await(future);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    template <typename T>
    foundation::Either<tovrik::AuthErrorPtr, T> run(const tovrik::AuthTask<T> &task)
    {
        return await(task.run(), 20000);
    }

    FakeBackend backend;
    QTemporaryDir dir;
    foundation::LoggerPtr logger;
    std::shared_ptr<tovrik::BoxStore> store = std::make_shared<tovrik::BoxStore>();
    tovrik::LocalSettingsServicePtr settingsService;
    tovrik::LocalSettingsRepositoryPtr settings;
    std::shared_ptr<tovrik::CookieHttpClient> http;
    tovrik::OpenapiPtr openapi;
    std::shared_ptr<tovrik::AuthApiRepositoryImpl> repository;
    tovrik::TovrikConnectorPtr connector;
    std::shared_ptr<FakeSyncConnection> sync = std::make_shared<FakeSyncConnection>();
    std::shared_ptr<FakeDelayer> delayer = std::make_shared<FakeDelayer>();
    tovrik::PowerSyncDatabasePtr database;
    std::shared_ptr<tovrik::AuthManagerImpl> manager;
};

template <typename Kind, typename T>
bool failedWith(const foundation::Either<tovrik::AuthErrorPtr, T> &outcome)
{
    return outcome.isLeft() && tovrik::isAuthError<Kind>(outcome.left());
}

} // namespace testsupport
