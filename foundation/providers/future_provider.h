/*
 * Turns an asynchronous build into a provider value that goes from loading to data or error.
 * asFutureRecipe brings a build answering a Task or a QFuture to one form, which FutureProvider
 * stores and hands to a FutureElement for the container. The element's build() calls it, stores
 * the state known at that moment and, if the future is still running, leaves a continuation that
 * assigns the outcome later.
 */
#pragma once

#include "foundation/on_settled.h"
#include "foundation/providers/provider.h"
#include "foundation/task.h"

#include <QFuture>

namespace foundation {

namespace detail {

// Exposes the result of the future its build answers as an AsyncValue: at once when the future
// is already finished, else loading (with the previous value, when rebuilt) until it finishes.
// A result that arrives after a rebuild or disposal is dropped.
template <typename T>
class FutureElement final : public ValueElement<AsyncValue<T>> {
public:
    FutureElement(ProviderContainer &container, std::shared_ptr<const ProviderBase> provider,
                  std::function<QFuture<T>(Ref &)> build)
        : ValueElement<AsyncValue<T>>(container, std::move(provider)), m_build(std::move(build))
    {
    }

protected:
    void build() override
    {
        QFuture<T> future;
        try {
            future = m_build(this->ref());
        } catch (...) {
            // A build that throws before answering a future ends in the same error state as a
            // future that fails.
            this->setValue(AsyncValue<T>::error(unwrapException(std::current_exception())));
            return;
        }
        if (future.isFinished()) {
            this->setValue(outcome(future));
            return;
        }
        // After data 5, a rebuild shows loading with 5, and another rebuild before the answer
        // still carries 5. After an error valueOrNull() is empty, so loading then carries nothing.
        const auto &previous = this->storedValue();
        this->setValue(AsyncValue<T>::loading(previous ? previous->valueOrNull() : std::nullopt));
        // Each build gets its own flag. The continuation holds a raw self, so it must test the
        // flag before touching the element, which may be gone or waiting for a newer future by
        // then.
        auto current = std::make_shared<bool>(true);
        this->ref().onDispose([current] { *current = false; });
        auto *self = this;
        // The continuation runs on the thread of the scheduler's context, whichever thread settles
        // the future. It takes the future, not the value, so that a failure reaches outcome() as
        // well.
        onSettled(future, this->scheduler().context(), [self, current](QFuture<T> done) {
            if (*current)
                self->assign(outcome(done));
        });
    }

private:
    // Expects a finished future. With no result and no failure to rethrow, the runtime_error
    // stands in, so a cancelled future becomes an error state too.
    static AsyncValue<T> outcome(QFuture<T> future)
    {
        try {
            if (future.resultCount() == 0) {
                future.waitForFinished(); // rethrows the failure it holds
                throw std::runtime_error("the future was cancelled");
            }
            return AsyncValue<T>::data(future.result());
        } catch (...) {
            return AsyncValue<T>::error(unwrapException(std::current_exception()));
        }
    }

    std::function<QFuture<T>(Ref &)> m_build;
};

// A build that answers a Task is run; one that answers a QFuture is taken as it is.
template <typename T, typename F, typename... Args>
auto asFutureRecipe(F build)
{
    // Args is empty for a plain provider and holds the argument type for a family. The task is run
    // inside the recipe, so each rebuild starts it again.
    return [build = std::move(build)](Ref &ref, const Args &...args) -> QFuture<T> {
        if constexpr (IsTask<std::decay_t<std::invoke_result_t<const F &, Ref &, const Args &...>>>::value)
            return build(ref, args...).run();
        else
            return build(ref, args...);
    };
}

} // namespace detail

// The result of a QFuture<T> (or of running a Task<T>) as an AsyncValue<T>.
template <typename T>
class FutureProvider : public ProviderOf<AsyncValue<T>> {
public:
    using Recipe = std::function<QFuture<T>(Ref &)>;
    template <typename Arg>
    using FamilyRecipe = std::function<QFuture<T>(Ref &, const Arg &)>;

    template <typename F>
        requires std::invocable<const F &, Ref &>
    FutureProvider(QString name, F build, ProviderOptions options = {})
        : FutureProvider(ProviderKey{makeProviderMeta(std::move(name), options), nullptr},
                         Recipe(detail::asFutureRecipe<T>(std::move(build))))
    {
    }
    FutureProvider(ProviderKey key, Recipe build)
        : ProviderOf<AsyncValue<T>>(std::move(key)), m_build(std::move(build))
    {
    }

    template <typename F>
    ProviderOverride overrideWith(F build) const
    {
        return replacingOverride(
            std::make_shared<FutureProvider>(this->key(), Recipe(detail::asFutureRecipe<T>(std::move(build)))));
    }
    ProviderOverride overrideWithValue(AsyncValue<T> value) const
    {
        // A plain Provider fits here because it exposes the same AsyncValue<T>. No future is
        // involved, so an override with loading() stays loading.
        auto fixed = [value](Ref &) { return value; };
        return replacingOverride(std::make_shared<Provider<AsyncValue<T>>>(this->key(), fixed));
    }

    template <typename Arg, typename F>
    static FamilyRecipe<Arg> familyRecipe(F build)
    {
        return FamilyRecipe<Arg>(detail::asFutureRecipe<T, F, Arg>(std::move(build)));
    }
    template <typename Arg>
    static Recipe bindArgument(FamilyRecipe<Arg> build, Arg arg)
    {
        return [build = std::move(build), arg = std::move(arg)](Ref &ref) { return build(ref, arg); };
    }

    std::shared_ptr<const ProviderBase> clone() const override { return std::make_shared<FutureProvider>(*this); }
    std::unique_ptr<detail::ProviderElementBase> createElement(ProviderContainer &container) const override
    {
        return std::make_unique<detail::FutureElement<T>>(container, clone(), m_build);
    }

private:
    Recipe m_build;
};

} // namespace foundation
