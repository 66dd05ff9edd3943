#pragma once

#include "tovrik/domain/drafts/item_creation_state.h"

#include "foundation/providers/notifier_provider.h"

#include <QString>

#include <optional>

namespace tovrik {

// A restore of a deleted item whose code another item carries now: the form was filled without
// that code (the item takes a generated one) and says so while it still holds that restore.
struct TakenRestoredCode {
    QString code;
    // The form as the restore filled it.
    ItemCreationState restored;

    // Whether `form` is still that restore: the same item and the same entered codes. A reset, a
    // copied item, another restore or an edit of the item or of its code ends it; the generated
    // codes may change meanwhile.
    bool appliesTo(const ItemCreationState &form) const { return form.itemDraft == restored.itemDraft && form.itemIds == restored.itemIds; }

    friend bool operator==(const TakenRestoredCode &, const TakenRestoredCode &) = default;
};

// The last restore's taken code: none before any restore and after one whose code came back. Kept
// for the run, as the restore sets it before the form that shows it is open.
class TakenRestoredCodeNotifier : public foundation::Notifier<std::optional<TakenRestoredCode>> {
public:
    std::optional<TakenRestoredCode> build(foundation::Ref &) override { return std::nullopt; }
    void set(std::optional<TakenRestoredCode> taken) { setState(std::move(taken)); }
};

extern const foundation::NotifierProvider<TakenRestoredCodeNotifier> takenRestoredCodeProvider;

} // namespace tovrik
