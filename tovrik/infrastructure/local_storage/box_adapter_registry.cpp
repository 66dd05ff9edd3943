/*
 * Keeps each adapter under two keys, the type id found in stored data and the C++ type of a value,
 * and looks it up by either. Both indexes share ownership of the adapter, so the plain pointers
 * handed out need no release.
 */
#include "tovrik/infrastructure/local_storage/box_adapter_registry.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"

namespace tovrik {

void BoxAdapterRegistry::add(std::shared_ptr<const BoxTypeAdapter> adapter)
{
    const int id = adapter->typeId();
    // The checks all run before either index is touched, so a refused adapter leaves both as they
    // were.
    if (id < 0 || id > kMaxTypeId)
        throw BoxError(QStringLiteral("TypeId %1 is out of range: type ids go from 0 to %2").arg(id).arg(kMaxTypeId));
    if (m_byId.contains(id))
        throw BoxError(QStringLiteral("There is already an adapter for typeId %1").arg(id));
    if (m_byType.contains(adapter->valueType()))
        throw BoxError(QStringLiteral("There is already an adapter for the value type of typeId %1").arg(id));
    m_byType.emplace(adapter->valueType(), adapter);
    m_byId.insert(id, std::move(adapter));
}

const BoxTypeAdapter *BoxAdapterRegistry::forTypeId(int typeId) const
{
    const auto found = m_byId.constFind(typeId);
    return found == m_byId.constEnd() ? nullptr : found->get();
}

const BoxTypeAdapter *BoxAdapterRegistry::forValueType(std::type_index type) const
{
    const auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second.get();
}

} // namespace tovrik
