#pragma once

#include "tovrik/domain/entities/member_user.h"

#include "foundation/stream.h"

#include <QList>

#include <memory>
#include <optional>

namespace tovrik {

// Memberships joined with their users; a member whose user row is missing is not listed.
class MemberUserRepository {
public:
    virtual ~MemberUserRepository() = default;
    virtual foundation::Stream<QList<MemberUser>> watchMemberUsers(const QString &organizationId) const = 0;
    virtual foundation::Stream<std::optional<MemberUser>> watchMemberUser(const QString &organizationId,
                                                                          const QString &userId) const = 0;
};
using MemberUserRepositoryPtr = std::shared_ptr<MemberUserRepository>;

} // namespace tovrik
