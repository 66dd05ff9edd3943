#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/value/ordered_set.h"
#include "tovrik/domain/value/record.h"

#include "foundation/providers/async_value.h"
#include "foundation/providers/provider.h"

#include <QList>
#include <QString>

#include <array>
#include <tuple>

namespace tovrik {

// The items of the verification round, each list newest updated first: those verified, those
// still to verify, and those scanned although outside the round. Codes that match no item are in
// none of the lists.
struct VerificationResolvedItemsView {
    QList<ItemWithLabels> verified{};
    QList<ItemWithLabels> unverified{};
    QList<ItemWithLabels> unspecified{};

    static constexpr const char *typeName = "VerificationResolvedItemsView";
    static constexpr std::array<const char *, 3> fieldNames{"verified", "unverified", "unspecified"};
    auto fields() const { return std::tie(verified, unverified, unspecified); }
    friend bool operator==(const VerificationResolvedItemsView &, const VerificationResolvedItemsView &) = default;
    TOVRIK_RECORD(VerificationResolvedItemsView)
};

foundation::AsyncValue<VerificationResolvedItemsView> resolveVerificationItems(foundation::Ref &ref);
foundation::AsyncValue<OrderedSet<QString>> findVerificationDeletedItems(foundation::Ref &ref);

// Follows the round and the items of its codes.
extern const foundation::Provider<foundation::AsyncValue<VerificationResolvedItemsView>> verificationResolvedItemsProvider;

// The codes of the round whose items have gone (in round order): those matching no item that were
// not scanned as unrecognised or unspecified. The verify page takes each out of the round.
extern const foundation::Provider<foundation::AsyncValue<OrderedSet<QString>>> verificationDeletedItemsProvider;

} // namespace tovrik
