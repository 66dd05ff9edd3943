/*
 * Turns a recipe that returns a stream into a provider whose value is the latest event. The
 * provider holds the key and the recipe; its element runs the recipe, stores a loading state and
 * then subscribes. Events enter through assign(), which opens a batch, while the build itself
 * stores through setValue().
 */
#pragma once

#include "foundation/providers/provider.h"

namespace foundation {

namespace detail {

// Listens to the stream its build answers and exposes the events as an AsyncValue: loading (with
// the previous value, when rebuilt), then data or error per event. The subscription is cancelled
// when the provider rebuilds or is disposed.
template <typename T>
class StreamElement final : public ValueElement<AsyncValue<T>> {
public:
    StreamElement(ProviderContainer &container, std::shared_ptr<const ProviderBase> provider,
                  std::function<Stream<T>(Ref &)> build)
        : ValueElement<AsyncValue<T>>(container, std::move(provider)), m_build(std::move(build))
    {
    }

protected:
    void build() override
    {
        Stream<T> stream;
        try {
            stream = m_build(this->ref());
        } catch (...) {
            // A throwing recipe becomes an error value, not a failed build, so value() returns it
            // instead of rethrowing. Nothing has been subscribed yet.
            this->setValue(AsyncValue<T>::error(unwrapException(std::current_exception())));
            return;
        }
        const auto &previous = this->storedValue();
        // Stored before listening, so that loading cannot overwrite an event. The first build has
        // no previous value and passes nullopt.
        this->setValue(AsyncValue<T>::loading(previous ? previous->valueOrNull() : std::nullopt));
        auto *self = this;
        Subscription subscription = stream.listen(
            this->scheduler().context(),
            [self](const T &value) { self->assign(AsyncValue<T>::data(value)); },
            [self](const StreamError &error) { self->assign(AsyncValue<T>::error(error)); });
        // The callbacks above hold a bare pointer to this element, so the cancellation has to run
        // before the element goes away.
        this->ref().onDispose([subscription] { subscription.cancel(); });
    }

private:
    std::function<Stream<T>(Ref &)> m_build;
};

} // namespace detail

// The events of a stream as an AsyncValue<T>.
template <typename T>
class StreamProvider : public ProviderOf<AsyncValue<T>> {
public:
    using Recipe = std::function<Stream<T>(Ref &)>;
    template <typename Arg>
    using FamilyRecipe = std::function<Stream<T>(Ref &, const Arg &)>;

    // The null argument in the key marks a provider that stands alone, not a family member.
    StreamProvider(QString name, Recipe build, ProviderOptions options = {})
        : StreamProvider(ProviderKey{makeProviderMeta(std::move(name), options), nullptr}, std::move(build))
    {
    }
    StreamProvider(ProviderKey key, Recipe build)
        : ProviderOf<AsyncValue<T>>(std::move(key)), m_build(std::move(build))
    {
    }

    ProviderOverride overrideWith(Recipe build) const
    {
        return replacingOverride(std::make_shared<StreamProvider>(this->key(), std::move(build)));
    }
    ProviderOverride overrideWithValue(AsyncValue<T> value) const
    {
        // The replacement is a plain Provider under the same key, so no stream is opened.
        auto fixed = [value](Ref &) { return value; };
        return replacingOverride(std::make_shared<Provider<AsyncValue<T>>>(this->key(), fixed));
    }

    template <typename Arg, typename F>
    static FamilyRecipe<Arg> familyRecipe(F build) { return FamilyRecipe<Arg>(std::move(build)); }
    template <typename Arg>
    static Recipe bindArgument(FamilyRecipe<Arg> build, Arg arg)
    {
        // The argument is stored in the closure, so each rebuild runs the recipe for the same
        // family member.
        return [build = std::move(build), arg = std::move(arg)](Ref &ref) { return build(ref, arg); };
    }

    std::shared_ptr<const ProviderBase> clone() const override { return std::make_shared<StreamProvider>(*this); }
    std::unique_ptr<detail::ProviderElementBase> createElement(ProviderContainer &container) const override
    {
        // The element gets its own shared copy of the provider and so does not depend on the
        // lifetime of this object.
        return std::make_unique<detail::StreamElement<T>>(container, clone(), m_build);
    }

private:
    Recipe m_build;
};

} // namespace foundation
