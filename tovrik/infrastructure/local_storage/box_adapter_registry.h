#pragma once

#include "tovrik/infrastructure/local_storage/box_type_adapter.h"

#include <QHash>

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tovrik {

// The adapters a box store knows, by type id and by value type.
class BoxAdapterRegistry {
public:
    // Type ids 0 to kMaxTypeId fit the store's one-byte type tags.
    static constexpr int kMaxTypeId = 223;

    // Fails with BoxError for a type id out of range or already taken, or a value type that
    // already has an adapter.
    void add(std::shared_ptr<const BoxTypeAdapter> adapter);

    bool contains(int typeId) const { return m_byId.contains(typeId); }
    // Null when none is registered.
    const BoxTypeAdapter *forTypeId(int typeId) const;
    const BoxTypeAdapter *forValueType(std::type_index type) const;

private:
    QHash<int, std::shared_ptr<const BoxTypeAdapter>> m_byId;
    std::unordered_map<std::type_index, std::shared_ptr<const BoxTypeAdapter>> m_byType;
};

} // namespace tovrik
