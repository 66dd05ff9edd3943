#pragma once

#include "replivo/database/power_sync_database_impl.h"

#include "support/event_loop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A temporary directory for database files, a quiet logger and helpers to build schemas and
// databases and to wait for their futures.
class DatabaseFixture : public ::testing::Test {
protected:
    static replivo::Table itemsTable(const QString &name, bool localOnly, const QString &view)
    {
        return replivo::Table(name, {replivo::Column::text("name"), replivo::Column::integer("count")},
                              {replivo::Index::ascending("items_name", {"name"})}, localOnly, view);
    }
    // One user-data table in a synced and a local copy whose views swap like the application's.
    static replivo::Schema itemsSchema(bool synced)
    {
        return replivo::Schema({itemsTable("items", false, synced ? "items" : "inactive_synced_items"),
                                itemsTable("local_items", true, synced ? "inactive_local_items" : "items")});
    }

    QString path(const QString &name = QStringLiteral("test.db")) const { return directory.filePath(name); }

    foundation::LoggerPtr quietLogger() const
    {
        foundation::LoggerSettings settings;
        settings.useConsoleLogs = false;
        return std::make_shared<foundation::Logger>(settings);
    }

    std::unique_ptr<replivo::PowerSyncDatabaseImpl> open(bool synced = true, const QString &file = QStringLiteral("test.db"))
    {
        auto database = std::make_unique<replivo::PowerSyncDatabaseImpl>(path(file), itemsSchema(synced), logger);
        testsupport::await(database->isInitialized());
        return database;
    }

    // The failure text of a future, or "<no error>".
    template <typename T>
    static std::string failureOf(QFuture<T> future)
    {
        try {
            testsupport::processEventsUntil([&] { return future.isFinished(); });
            future.waitForFinished();
            if constexpr (!std::is_void_v<T>)
                future.result();
        } catch (const std::exception &error) {
            return error.what();
        }
        return "<no error>";
    }

    QTemporaryDir directory;
    foundation::LoggerPtr logger = quietLogger();
};
