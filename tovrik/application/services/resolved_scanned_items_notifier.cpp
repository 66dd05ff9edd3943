/*
 * Matches the scanned codes against the items registered for them and sorts the codes into found,
 * deleted and unrecognised. The build only computes: it watches the tally and the item query,
 * remembers its result and queues the follow-up work as Effects. apply() runs later from the event
 * loop and writes to the tally, which the build watches, so a change made there leads to another
 * build. Codes already known are not marked again, which lets this cycle come to rest.
 */
#include "tovrik/application/services/resolved_scanned_items_notifier.h"

#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/services/scanned_items_notifier.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/feedback/audio_clip.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/states/scanned_items_state.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"

#include <QMetaObject>
#include <QSet>

namespace tovrik {

using Resolution = foundation::AsyncValue<ResolvedScannedItems>;

Resolution ResolvedScannedItemsNotifier::build(foundation::Ref &ref)
{
    const ScannedItemsState tally = ref.watch(scannedItemsProvider);
    const QStringList codes = tally.scannedItems.keys();
    const qsizetype unrecognizedBefore = m_last ? m_last->unrecognized.size() : 0;
    ResolvedScannedItems resolved;
    if (codes.isEmpty()) {
        m_last = resolved;
        return Resolution::data(resolved);
    }

    const foundation::AsyncValue<QList<ItemWithLabels>> items =
        ref.watch(watchItemsWithLabelsCallProvider(std::optional<ItemsFilter>(ItemsFilter{.itemIds = codes})));
    if (items.hasError())
        return Resolution::error(items.failure());
    if (items.isLoading() || !items.hasValue())
        return Resolution::loading(m_last);

    const QList<ItemWithLabels> &listed = items.requireValue();
    QSet<QString> found;
    for (const ItemWithLabels &entry : listed)
        found.insert(entry.item.itemId);

    Effects effects;
    effects.codes = codes;
    for (const QString &code : codes) {
        if (found.contains(code)) {
            if (!effects.found.contains(code))
                effects.found.append(code);
        } else if (tally.knownExistingItemIds.contains(code)) {
            // The code matched an item before and the query no longer returns one, so its item has
            // gone. A code never known to match counts as unrecognised instead.
            effects.deleted.append(code);
        } else {
            resolved.unrecognized.append(code);
        }
    }
    for (const ItemWithLabels &entry : listed)
        resolved.found.append(ScannedItemWithDetails{.item = entry, .scanCount = tally.scannedItems.value(entry.item.itemId, 1)});
    // Compares sizes, not contents: going from 2 unrecognised codes to 3 sounds the alert, while
    // swapping one for another at 2 stays silent.
    effects.unrecognizedGrew = resolved.unrecognized.size() > unrecognizedBefore;

    m_last = resolved;
    // Queued because apply() changes a provider this build is watching, and the resolution has to
    // be handed back first.
    QMetaObject::invokeMethod(&m_context, [this, effects] { apply(effects); }, Qt::QueuedConnection);
    return Resolution::data(resolved);
}

void ResolvedScannedItemsNotifier::apply(const Effects &effects)
{
    const LoggingServicePtr logging = ref().read(loggingServiceProvider);
    logging->info(QStringLiteral("Resolved items for scanned IDs: [%1]").arg(effects.codes.join(QStringLiteral(", "))));
    ScannedItemsNotifier &tally = ref().notifier(scannedItemsProvider);
    // Each tally call starts from the value the one before has already set, so the removal below
    // keeps the codes marked here.
    if (!effects.found.isEmpty())
        tally.markItemsAsExisting(effects.found);
    if (!effects.deleted.isEmpty()) {
        logging->info(QStringLiteral("Detected %1 deleted items, removing from scanned list").arg(effects.deleted.size()));
        tally.removeDeletedItems(effects.deleted);
    }
    if (effects.unrecognizedGrew)
        ref().read(audioFacadeProvider)->play(AudioClip::accessDenied);
}

} // namespace tovrik
