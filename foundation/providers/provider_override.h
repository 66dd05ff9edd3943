#pragma once

#include "foundation/providers/provider_base.h"

#include <functional>
#include <memory>

namespace foundation {

// Replaces what a container builds for one provider (or for every member of a family): a fixed
// value or another recipe. Made by the providers' overrideWith/overrideWithValue and by
// Family::overrideWith; handed to a ProviderContainer.
class ProviderOverride {
public:
    using Replace = std::function<std::shared_ptr<const ProviderBase>(const ProviderBase &original)>;

    // `key` names one provider, or a whole family when it has no argument.
    ProviderOverride(ProviderKey key, Replace replace) : m_key(std::move(key)), m_replace(std::move(replace)) {}

    const ProviderKey &key() const { return m_key; }
    std::shared_ptr<const ProviderBase> replacementFor(const ProviderBase &original) const
    {
        return m_replace(original);
    }

private:
    ProviderKey m_key;
    Replace m_replace;
};

// An override that puts `replacement` (a provider with the original's key) in the original's place.
inline ProviderOverride replacingOverride(std::shared_ptr<const ProviderBase> replacement)
{
    ProviderKey key = replacement->key();
    return ProviderOverride(std::move(key), [replacement](const ProviderBase &) { return replacement; });
}

} // namespace foundation
