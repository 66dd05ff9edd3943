#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/logging/logging_service.h"

#include "foundation/clock.h"
#include "foundation/task.h"
#include "foundation/unit.h"

namespace tovrik {

// Stamps the items of a finished print run (when they were printed, how many labels, by whom)
// in one bulk update, and records the run once in the change history. A failed bulk update is
// only logged; the run is still recorded.
class TrackPrinting {
public:
    TrackPrinting(LocalSettingsRepositoryPtr settings, ItemsRepositoryPtr items, ChangelogTrackerPtr tracker,
                  LoggingServicePtr loggingService, std::shared_ptr<const foundation::Clock> clock = foundation::Clock::system());

    // `printedItems`: item id (not its code) to labels printed. `items`: the items printed; those
    // not in the map are left alone. `labelSize` and `printMode` are the texts of the change entry.
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> call(const ChangelogTracker::PrintedItems &printedItems,
                                                                       const QList<Item> &items, const QString &labelSize,
                                                                       const QString &printMode) const;

private:
    LocalSettingsRepositoryPtr m_settings;
    ItemsRepositoryPtr m_items;
    ChangelogTrackerPtr m_tracker;
    LoggingServicePtr m_loggingService;
    std::shared_ptr<const foundation::Clock> m_clock;
};

using TrackPrintingPtr = std::shared_ptr<const TrackPrinting>;

} // namespace tovrik
