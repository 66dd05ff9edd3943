#pragma once

#include "foundation/providers/future_provider.h"
#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"
#include "foundation/providers/stream_provider.h"

namespace foundation {

// Makes one provider of kind P per argument: family(arg) names the provider for `arg`, and equal
// arguments (by == and qHash or std::hash) name the same provider, so a container holds one
// instance per distinct argument. Every member shares the family's name and options.
template <typename P, typename Arg>
class Family {
public:
    using Recipe = typename P::template FamilyRecipe<Arg>;

    template <typename F>
    Family(QString name, F build, ProviderOptions options = {})
        : m_meta(makeProviderMeta(std::move(name), options)), m_build(P::template familyRecipe<Arg>(std::move(build)))
    {
    }

    P operator()(const Arg &arg) const
    {
        return P(ProviderKey{m_meta, std::make_shared<detail::TypedArgument<Arg>>(arg)}, P::bindArgument(m_build, arg));
    }

    // Another recipe for every member (one member alone: family(arg).overrideWith...).
    template <typename F>
    ProviderOverride overrideWith(F build) const
    {
        Recipe recipe = P::template familyRecipe<Arg>(std::move(build));
        return ProviderOverride(ProviderKey{m_meta, nullptr}, [recipe](const ProviderBase &member) {
            return std::shared_ptr<const ProviderBase>(
                std::make_shared<P>(member.key(), P::bindArgument(recipe, *member.argument<Arg>())));
        });
    }

    const QString &name() const { return m_meta->name; }
    const std::shared_ptr<const ProviderMeta> &meta() const { return m_meta; }

private:
    std::shared_ptr<const ProviderMeta> m_meta;
    Recipe m_build;
};

template <typename T, typename Arg>
using FamilyProvider = Family<Provider<T>, Arg>;
template <typename T, typename Arg>
using StreamFamilyProvider = Family<StreamProvider<T>, Arg>;
template <typename T, typename Arg>
using FutureFamilyProvider = Family<FutureProvider<T>, Arg>;
template <typename N, typename Arg>
using NotifierFamilyProvider = Family<NotifierProvider<N>, Arg>;

} // namespace foundation
