#pragma once

#include "tovrik/domain/states/resolved_scanned_items.h"

#include "foundation/providers/async_value.h"
#include "foundation/providers/notifier_provider.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace tovrik {

// The tally resolved against the register: the items its codes belong to (newest updated first,
// each with its code's count) and the codes that match no item and never did. Each resolution
// also keeps the tally in step: codes found for the first time join the known codes (with the
// confirmation sound), known codes whose items have gone leave the tally, and a growing number of
// unrecognised codes plays the access-denied sound. Computed only while observed (the scanning
// page and its sheet), again whenever the tally or the items of its codes change.
class ResolvedScannedItemsNotifier : public foundation::Notifier<foundation::AsyncValue<ResolvedScannedItems>> {
public:
    foundation::AsyncValue<ResolvedScannedItems> build(foundation::Ref &ref) override;

private:
    // What a resolution changes in the tally and plays, run after the resolution has been set.
    struct Effects {
        QStringList codes;
        QStringList found;
        QStringList deleted;
        bool unrecognizedGrew = false;
    };
    void apply(const Effects &effects);

    std::optional<ResolvedScannedItems> m_last;
    // Effects run through this object, so none runs once the resolution has gone.
    QObject m_context;
};

extern const foundation::NotifierProvider<ResolvedScannedItemsNotifier> resolvedScannedItemsProvider;

} // namespace tovrik
