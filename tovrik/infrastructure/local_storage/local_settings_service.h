#pragma once

#include "foundation/logging/logger.h"
#include "foundation/stream.h"
#include "tovrik/infrastructure/local_storage/box_store.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tovrik {

// Owns the settings box "local_settings" and its one record under "settings": opens it once at
// start-up (replacing contents it cannot read by an empty box), reads the record, writes it back
// whole and turns its changes into a stream of records. Used on the user-interface thread.
//
// Changes are applied one at a time in the order they were asked for, each to the record the
// earlier ones left. A change whose write the file system refuses still holds in memory (see
// Box); the user hears of it through watchSaveFailures().
class LocalSettingsService {
public:
    static inline const QString kBoxName = QStringLiteral("local_settings");
    static inline const QString kSettingsKey = QStringLiteral("settings");

    // The adapters of the settings types must be registered with `store` before init().
    // `logger` (may be null) hears the warning when an unreadable box is replaced.
    explicit LocalSettingsService(std::shared_ptr<BoxStore> store, foundation::LoggerPtr logger = nullptr);

    // Opens the box and reads the record once. Contents it cannot read (a type id without an
    // adapter, a value that is not what its field or the box requires, a damaged or cut-off file)
    // make it set the file aside (see BoxStore::setBoxAside) and open an empty box; any other failure (the file system refusing)
    // fails the answered future and leaves the service unusable.
    QFuture<void> init();
    bool isInitialized() const { return m_box != nullptr; }
    // Whether init() replaced contents it could not read. The record, the sync flag included, is
    // then the default one whatever the device held before: a device that was synchronised still
    // has the organisation's rows in the synced tables, so local-only seeding must check those
    // tables rather than trust the record's flags.
    bool wasReset() const { return m_wasReset; }
    // The unreadable file kept aside by the reset (empty when there was nothing to keep).
    const QString &keptAside() const { return m_keptAside; }
    // Whether the user still has to hear of the reset; answers true once.
    bool takeResetNotice() { return std::exchange(m_resetUntold, false); }

    // The stored record, or the default record when none is stored (which is not written).
    LocalSettings getSettings() const;

    // Stores `settings` whole in place of the previous record; completes when it is taken in.
    QFuture<void> updateSettings(const LocalSettings &settings);

    // Runs `change` with the latest record once every earlier change has been written, and stores
    // what it answers (nothing when it answers none). The answer tells whether it changed the
    // record; a throwing change fails it and changes nothing.
    QFuture<bool> modifySettings(std::function<std::optional<LocalSettings>(const LocalSettings &)> change);

    // The current record at once, then the stored record after every write (also of an equal
    // record). Ends with the failure of the box's events, if any; cancelling ends the watch.
    foundation::Stream<LocalSettings> watchSettings() const;

    // A settings write the file system refused, once until a write succeeds again.
    foundation::Stream<BoxSaveFailure> watchSaveFailures() const;

private:
    enum class Recovery { reset, resetWithWarning, passOn };
    static Recovery recoveryFor(const std::exception_ptr &failure);
    void openAndRead();
    void reset(const std::exception_ptr &failure, bool warn);
    const BoxPtr &box() const;

    std::shared_ptr<BoxStore> m_store;
    foundation::LoggerPtr m_logger;
    BoxPtr m_box;
    bool m_wasReset = false;
    bool m_resetUntold = false;
    QString m_keptAside;
};

using LocalSettingsServicePtr = std::shared_ptr<LocalSettingsService>;

} // namespace tovrik
