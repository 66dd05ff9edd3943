#pragma once

#include "tovrik/domain/entities/member_user.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

namespace tovrik {

// Opens the member actions for `member` in a sheet of its own (no back button; its close closes
// the sheet).
class MemberActionsSheetAction : public SheetAction {
public:
    MemberActionsSheetAction(QWidget *context, MemberUser member, MemberRole myRole, QString organizationId)
        : SheetAction(context), m_member(std::move(member)), m_myRole(myRole), m_organizationId(std::move(organizationId))
    {
    }

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening member actions sheet for ") + m_member.id; }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed member actions sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    MemberUser m_member;
    MemberRole m_myRole;
    QString m_organizationId;
};

// Opens the accept-invitation sheet; show() completes once it has closed.
class AcceptInviteSheetAction : public SheetAction {
public:
    explicit AcceptInviteSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening accept invitation sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed accept invitation sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;
};

} // namespace tovrik
