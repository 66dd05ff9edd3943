#pragma once

#include "tovrik/domain/drafts/label_draft.h"

#include "foundation/providers/notifier_provider.h"

namespace tovrik {

// The label being created or edited in the label sheet. Kept for the whole run: the draft
// survives closing the sheet, and the openers decide what it starts from (a creation resets it,
// an edit loads the label). Every operation replaces the whole draft.
class LabelDraftNotifier : public foundation::Notifier<LabelDraft> {
public:
    LabelDraft build(foundation::Ref &) override { return {}; }

    void reset() { setState({}); }
    void loadFromLabel(const Label &label) { setState(LabelDraft::fromLabel(label)); }
    void updateName(const QString &name) { setState(state().copyWith({.name = std::optional<QString>(name)})); }
    void updateParentId(const std::optional<QString> &parentId) { setState(state().copyWith({.parentId = parentId})); }
    void updateIconCode(int iconCode) { setState(state().copyWith({.iconCode = std::optional<int>(iconCode)})); }
    void updateIconBackgroundColor(const QString &color)
    {
        setState(state().copyWith({.iconBackgroundColor = std::optional<QString>(color)}));
    }
    void updateType(LabelType type) { setState(state().copyWith({.type = std::optional<LabelType>(type)})); }
};

extern const foundation::NotifierProvider<LabelDraftNotifier> labelDraftProvider;

// The label kind chosen on the first page of the label editing flow; location at first, released
// with the page, so that every opening of the flow starts at location.
class SelectedLabelTypeNotifier : public foundation::Notifier<LabelType> {
public:
    LabelType build(foundation::Ref &) override { return LabelType::location; }
    void select(LabelType type) { setState(type); }
};

extern const foundation::NotifierProvider<SelectedLabelTypeNotifier> selectedLabelTypeProvider;

} // namespace tovrik
