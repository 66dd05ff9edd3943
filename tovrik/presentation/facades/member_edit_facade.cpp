/*
 * Sends member removals and role changes to their use cases and confirms a success with the same
 * sound and vibration for both. The header only forward declares the use cases, so their full
 * types are included here for the calls.
 */
#include "tovrik/presentation/facades/member_edit_facade.h"

#include "tovrik/application/use_cases/organizations/organization_api_use_cases.h"
#include "tovrik/presentation/facades/success_feedback.h"

namespace tovrik {

MemberEditFacade::MemberEditFacade(std::shared_ptr<const RemoveMemberUseCase> removeMember,
                                   std::shared_ptr<const UpdateMemberRoleUseCase> updateRole, std::shared_ptr<const AudioFacade> audio,
                                   std::shared_ptr<const HapticsFacade> haptics)
    : m_removeMember(std::move(removeMember)), m_updateRole(std::move(updateRole)), m_audio(std::move(audio)), m_haptics(std::move(haptics))
{
}

AuthTask<foundation::Unit> MemberEditFacade::removeMember(const QString &memberId, const QString &organizationId) const
{
    // Sound and vibration are fixed here, not parameters, so callers should not add their own on
    // success.
    return withSuccessFeedback(m_removeMember->call(memberId, organizationId), m_audio, m_haptics, AudioClip::confirmation, true);
}

AuthTask<foundation::Unit> MemberEditFacade::updateRole(const QString &memberId, const QString &organizationId, MemberRole role) const
{
    return withSuccessFeedback(m_updateRole->call(memberId, organizationId, role), m_audio, m_haptics, AudioClip::confirmation, true);
}

} // namespace tovrik
