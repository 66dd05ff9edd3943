#pragma once

#include "foundation/enum_names.h"
#include "foundation/providers/family.h"

#include <QString>

#include <optional>

namespace tovrik {

ORDOVA_ENUM(MemberActionType, changeRole, removeMember);

// "MemberActionType.changeRole".
inline QString memberActionTypeText(MemberActionType type) { return QStringLiteral("MemberActionType.") + foundation::enumName(type); }

// The action picked in a member actions sheet, none until one is tapped. It outlives the sheet:
// each opening of the page clears it in a task of zero delay, so every opening starts empty.
class MemberActionSheetState : public foundation::Notifier<std::optional<MemberActionType>> {
public:
    std::optional<MemberActionType> build(foundation::Ref &) override { return std::nullopt; }
    void select(MemberActionType type) { setState(type); }
    void clear() { setState(std::nullopt); }
};

// Keyed by the page's id ("member_actions_sheet"); kept for the whole run.
extern const foundation::NotifierFamilyProvider<MemberActionSheetState, QString> memberActionSheetStateProvider;

} // namespace tovrik
