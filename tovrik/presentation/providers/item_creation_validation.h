#pragma once

#include "tovrik/domain/entities/item_with_labels.h"

#include "foundation/providers/family.h"
#include "foundation/stream.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>

namespace tovrik {

// The existing items of the current organisation whose code is one of the given codes, by code;
// a later item with the same code replaces an earlier one. An empty list answers one empty map.
using DuplicateItemIds = QMap<QString, ItemWithLabels>;
using DuplicateItemIdsFamily = foundation::StreamFamilyProvider<DuplicateItemIds, QStringList>;
extern const DuplicateItemIdsFamily duplicateItemIdsProvider;

// Whether the create-items form may be submitted, and which entered codes clash.
struct ItemCreationValidationState {
    bool isValid = false;
    // Some entered code is already the code of an item of the register.
    bool hasDuplicates = false;
    DuplicateItemIds duplicateIds{};
    // No non-empty entered code occurs twice (compared exactly, case included).
    bool allItemIdsAreUnique = true;
    // The lookup of existing codes has not answered yet.
    bool isLoading = false;
    bool hasError = false;
    std::exception_ptr error{};

    friend bool operator==(const ItemCreationValidationState &, const ItemCreationValidationState &) = default;
    QString toString() const;
};

// Among the non-empty codes, none occurs twice.
bool itemIdsAreUnique(const QStringList &codes);

// Recomputed whenever the form, the lookup of its entered codes or the organisation changes. A
// failed lookup keeps the last map it delivered, so it does not block submission by itself.
class ItemCreationValidation : public foundation::Notifier<ItemCreationValidationState> {
public:
    ItemCreationValidationState build(foundation::Ref &ref) override;

private:
    DuplicateItemIds m_lastDuplicates;
};

extern const foundation::NotifierProvider<ItemCreationValidation> itemCreationValidationProvider;

} // namespace tovrik
