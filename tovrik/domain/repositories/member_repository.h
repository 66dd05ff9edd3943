/*
 * An interface for following one organisation's memberships as a stream of member lists; it offers
 * no writes, and callers share implementations through a `std::shared_ptr`.
 */
#pragma once

#include "tovrik/domain/entities/member.h"

#include "foundation/stream.h"

#include <QList>

#include <memory>

namespace tovrik {

class MemberRepository {
public:
    virtual ~MemberRepository() = default;
    // The organisation's memberships, oldest first.
    virtual foundation::Stream<QList<Member>> watchOrganizationMembers(const QString &organizationId) const = 0;
};
using MemberRepositoryPtr = std::shared_ptr<MemberRepository>;

} // namespace tovrik
