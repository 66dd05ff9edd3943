/*
 * Works out what a verification run still lacks and builds altered copies of its state.
 */
#include "tovrik/domain/states/verification_state.h"

namespace tovrik {

QStringList VerificationState::unverifiedItemIds() const
{
    QStringList unverified;
    // Walks the list rather than the set to keep its order: with A, B, A to verify and B verified,
    // the result is A, A. An empty result for a non-empty run is what isComplete tests.
    for (const QString &code : allItemIdsToVerify) {
        if (!verifiedItemIds.contains(code))
            unverified.append(code);
    }
    return unverified;
}

VerificationState VerificationState::copyWith(const Changes &c) const
{
    return VerificationState{
        .allItemIdsToVerify = c.allItemIdsToVerify.orKeep(allItemIdsToVerify),
        .verifiedItemIds = c.verifiedItemIds.orKeep(verifiedItemIds),
        .unrecognizedItemIds = c.unrecognizedItemIds.orKeep(unrecognizedItemIds),
        .unspecifiedItemIds = c.unspecifiedItemIds.orKeep(unspecifiedItemIds),
        .itemsFilter = c.itemsFilter.orKeep(itemsFilter),
        .startDatetime = c.startDatetime.orKeep(startDatetime),
        .wasItemsDeleted = c.wasItemsDeleted.orKeep(wasItemsDeleted),
    };
}

} // namespace tovrik
