/*
 * Computes a value synchronously from a build function. Provider is the immutable handle with the
 * key and the recipe; ProviderElement is the live side, which runs the recipe with its own Ref and
 * stores the answer. Overrides and family members are further Provider objects, made with a given
 * key and another recipe.
 */
#pragma once

#include "foundation/providers/provider_container.h"

namespace foundation {

namespace detail {

template <typename T>
class ProviderElement final : public ValueElement<T> {
public:
    ProviderElement(ProviderContainer &container, std::shared_ptr<const ProviderBase> provider,
                    std::function<T(Ref &)> build)
        : ValueElement<T>(container, std::move(provider)), m_build(std::move(build))
    {
    }

protected:
    void build() override
    {
        try {
            this->setValue(m_build(this->ref()));
        } catch (...) {
            // The exception does not leave build(): it is kept as the element's failure, and
            // value() rethrows it to whoever asks for the value.
            this->failWithCurrentException();
        }
    }

private:
    std::function<T(Ref &)> m_build;
};

} // namespace detail

// A value computed by a build function from other providers:
//   const Provider<int> doubledProvider("doubledProvider",
//                                       [](Ref &ref) { return 2 * ref.watch(countProvider); });
template <typename T>
class Provider : public ProviderOf<T> {
public:
    using Recipe = std::function<T(Ref &)>;
    template <typename Arg>
    using FamilyRecipe = std::function<T(Ref &, const Arg &)>;

    Provider(QString name, Recipe build, ProviderOptions options = {})
        : Provider(ProviderKey{makeProviderMeta(std::move(name), options), nullptr}, std::move(build))
    {
    }
    // A family member or a replacement under an existing identity.
    Provider(ProviderKey key, Recipe build) : ProviderOf<T>(std::move(key)), m_build(std::move(build)) {}

    ProviderOverride overrideWith(Recipe build) const
    {
        // Passing on the same key is what makes the new recipe stand in for this provider.
        return replacingOverride(std::make_shared<Provider>(this->key(), std::move(build)));
    }
    ProviderOverride overrideWithValue(T value) const
    {
        // The recipe ignores its Ref, so it watches nothing and gives the same value at each
        // rebuild.
        return overrideWith([value](Ref &) { return value; });
    }

    template <typename Arg, typename F>
    static FamilyRecipe<Arg> familyRecipe(F build) { return FamilyRecipe<Arg>(std::move(build)); }
    template <typename Arg>
    static Recipe bindArgument(FamilyRecipe<Arg> build, Arg arg)
    {
        // Fixes the argument, so a family member has the recipe form of a plain provider: with a
        // build answering 2 * n, family(4) gets a recipe that answers 8. The lambda owns its copy
        // of the argument because it runs again on later rebuilds.
        return [build = std::move(build), arg = std::move(arg)](Ref &ref) { return build(ref, arg); };
    }

    std::shared_ptr<const ProviderBase> clone() const override { return std::make_shared<Provider>(*this); }
    std::unique_ptr<detail::ProviderElementBase> createElement(ProviderContainer &container) const override
    {
        // The element gets a clone and a copy of the recipe, so it does not depend on this handle
        // staying alive.
        return std::make_unique<detail::ProviderElement<T>>(container, clone(), m_build);
    }

private:
    Recipe m_build;
};

} // namespace foundation
