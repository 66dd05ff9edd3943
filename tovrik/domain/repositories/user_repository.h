#pragma once

#include "tovrik/domain/entities/user.h"

#include "foundation/stream.h"

#include <QFuture>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovrik {

class UserRepository {
public:
    virtual ~UserRepository() = default;
    // The stored users among the ids (missing ids are left out); a failure is logged and fails the future.
    virtual QFuture<QList<User>> getUsersByIds(const QStringList &ids) const = 0;
    virtual foundation::Stream<std::optional<User>> watchUserById(const QString &id) const = 0;
};
using UserRepositoryPtr = std::shared_ptr<UserRepository>;

} // namespace tovrik
