#pragma once

#include "tovrik/domain/entities/member.h"
#include "tovrik/domain/repositories/auth_api_repository.h"

#include <memory>

namespace tovrik {

class AudioFacade;
class HapticsFacade;
class RemoveMemberUseCase;
class UpdateMemberRoleUseCase;

// The one way screens remove a member or change a member's role. Both go to the backend; the local
// rows change when synchronisation brings the backend's state. A success plays the "confirmation"
// sound and vibrates 120 ms (on the main thread) before the caller sees it; a refusal passes on
// unchanged and plays nothing, the caller shows it.
class MemberEditFacade {
public:
    MemberEditFacade(std::shared_ptr<const RemoveMemberUseCase> removeMember, std::shared_ptr<const UpdateMemberRoleUseCase> updateRole,
                     std::shared_ptr<const AudioFacade> audio, std::shared_ptr<const HapticsFacade> haptics);

    AuthTask<foundation::Unit> removeMember(const QString &memberId, const QString &organizationId) const;
    AuthTask<foundation::Unit> updateRole(const QString &memberId, const QString &organizationId, MemberRole role) const;

private:
    std::shared_ptr<const RemoveMemberUseCase> m_removeMember;
    std::shared_ptr<const UpdateMemberRoleUseCase> m_updateRole;
    std::shared_ptr<const AudioFacade> m_audio;
    std::shared_ptr<const HapticsFacade> m_haptics;
};

} // namespace tovrik
