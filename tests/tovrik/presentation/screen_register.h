#pragma once

#include "replivo/database/power_sync_database.h"
#include "stored_settings.h"

#include "foundation/throttler.h"
#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"

#include "support/event_loop.h"

#include <QTemporaryDir>

namespace testsupport {

// A local-only register in a temporary database with stored settings, for screens that read and
// write through the real use cases. `overrides()` gives a container both; close() lets the
// database go once the container has gone.
class ScreenRegister {
public:
    explicit ScreenRegister(const tovrik::LocalSettings &stored = {}) : settings(stored)
    {
        database = await(tovrik::initPowerSyncAt(directory.filePath(QStringLiteral("register.db")), false, settings.logger));
    }
    ~ScreenRegister() { close(); }

    std::vector<foundation::ProviderOverride> overrides() const
    {
        auto all = settings.overrides();
        all.push_back(tovrik::powerSyncInstanceProvider.overrideWithValue(database));
        // Sounds are throttled for 500 ms of real time in a process-wide table: a sound at the end of
        // one test would silence the first sound of the next, so each register keeps its own table.
        all.push_back(tovrik::audioFacadeProvider.overrideWith([throttler = std::make_shared<foundation::Throttler>()](foundation::Ref &ref) {
            ref.watch(tovrik::stopAudioProvider);
            return std::make_shared<const tovrik::AudioFacade>(ref.watch(tovrik::playAudioProvider), throttler);
        }));
        return all;
    }
    void sql(const QString &statement, const QVariantList &values = {}) { await(database->execute(statement, values)); }
    // Lets the work a test started finish before its views and container go: a round trip through
    // the writer, after the writes queued before it, and the answers they post, a few times over
    // (an answer may start a read or write of its own).
    void drain()
    {
        for (int round = 0; round < 3; ++round) {
            sql(QStringLiteral("SELECT 1"));
            drainEvents();
        }
    }
    // The ids of the tags stored for an item, in id order.
    QStringList tagIds(const QString &itemId)
    {
        QStringList ids;
        for (const auto &row : await(database->getAll(QStringLiteral("SELECT labelId FROM items_labels WHERE itemId = ? ORDER BY labelId"), {itemId})))
            ids << row["labelId"].toString();
        return ids;
    }
    // Waits until nothing but this register holds the database (queries finishing on its threads).
    void close()
    {
        if (database)
            processEventsUntil([this] { return database.use_count() == 1; }, 2000);
        database.reset();
    }

    QTemporaryDir directory;
    StoredSettings settings;
    tovrik::PowerSyncDatabasePtr database;
};

} // namespace testsupport
