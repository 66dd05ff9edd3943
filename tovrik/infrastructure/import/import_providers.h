#pragma once

#include "tovrik/infrastructure/import/import_repository_impl.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

#include <stdexcept>

namespace tovrik {

namespace detail {

// The database-backed repository behind `provider`: the import writes through its row functions.
template <typename Impl, typename Ptr>
std::shared_ptr<const Impl> databaseRepository(const Ptr &repository, const char *name)
{
    auto impl = std::dynamic_pointer_cast<const Impl>(repository);
    if (!impl)
        throw std::logic_error(std::string("The import needs the database repository of ") + name);
    return impl;
}

} // namespace detail

// The import over the current organisation, rebuilt with the repositories it writes through and
// with the stored user it names in the change entries.
extern const foundation::Provider<ImportRepositoryPtr> importRepositoryImplProvider;

} // namespace tovrik
