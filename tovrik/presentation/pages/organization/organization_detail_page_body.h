#pragma once

#include "tovrik/domain/entities/member_user.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik_ui {
class CButton;
class CTextInput;
class ConsumerView;
} // namespace tovrik_ui

namespace tovrik {

// One organisation: its members with their roles, the entry to its change history, its settings
// for the owner (name, verification, transfer of ownership) and, for the owner and administrators,
// the invitation form and the invitations. The default organisation shows members and history
// only. Everything it changes goes to the backend; the new state shows when synchronisation
// brings it.
//
// Inside a sheet its sub-flows push their pages onto that sheet (back returns to the body);
// elsewhere they open sheets of their own.
class OrganizationDetailPageBody : public QWidget {
    Q_OBJECT
public:
    explicit OrganizationDetailPageBody(QString organizationId, QWidget *parent = nullptr);

    MemberRole inviteRole() const { return m_inviteRole; }
    bool isUpdating() const { return m_isUpdating; }
    bool isInviting() const { return m_isInviting; }
    tovrik_ui::CTextInput *emailInput() const { return m_email; }
    tovrik_ui::CButton *inviteButton() const { return m_inviteButton; }

    // The sub-flows, as their rows and buttons start them.
    void showHistory();
    void openMemberActions(const MemberUser &member, std::optional<MemberRole> myRole);
    void changeVerification(bool doesVerification);
    void changeName(const QString &currentName);
    void transferOwnership();
    void pickInviteRole();
    void invite();

private:
    QWidget *buildSettings(const std::optional<MemberRole> &myRole, bool isDefault);
    void setInviteRole(MemberRole role);
    void setUpdating(bool updating);
    void updateName(const QString &typed);
    // Sends the given fields to the backend and reports the outcome; the rows show a spinner meanwhile.
    void sendUpdate(const std::optional<QString> &name, std::optional<bool> doesVerification);
    void confirmTransfer(const MemberUser &member);

    QString m_organizationId;
    MemberRole m_inviteRole = MemberRole::member;
    bool m_isUpdating = false;
    bool m_isInviting = false;
    // The member list as last delivered; none while it loads or failed.
    std::optional<QList<MemberUser>> m_members;
    tovrik_ui::ConsumerView *m_settings = nullptr;
    QWidget *m_inviteForm = nullptr;
    tovrik_ui::CTextInput *m_email = nullptr;
    QWidget *m_rolePickerSlot = nullptr;
    tovrik_ui::CButton *m_inviteButton = nullptr;
};

} // namespace tovrik
