#pragma once

#include "foundation/providers/provider_key.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace foundation {

class ProviderContainer;

namespace detail {
class ProviderElementBase;
}

// A provider: a named recipe that a ProviderContainer turns into one live value per container.
// Providers are small immutable handles (copies share identity); declare them as constants.
class ProviderBase {
public:
    virtual ~ProviderBase() = default;

    const QString &name() const { return m_key.meta->name; }
    bool isKeptAlive() const { return m_key.meta->keepAlive; }
    const ProviderKey &key() const { return m_key; }
    const std::shared_ptr<const ProviderMeta> &meta() const { return m_key.meta; }

    // The family argument of a family member (null for a plain provider or another type).
    template <typename Arg>
    const Arg *argument() const
    {
        auto typed = dynamic_cast<const detail::TypedArgument<Arg> *>(m_key.argument.get());
        return typed ? &typed->value : nullptr;
    }

    virtual std::shared_ptr<const ProviderBase> clone() const = 0;
    virtual std::unique_ptr<detail::ProviderElementBase> createElement(ProviderContainer &container) const = 0;

protected:
    explicit ProviderBase(ProviderKey key) : m_key(std::move(key)) {}

private:
    ProviderKey m_key;
};

template <typename V, typename U>
struct Selection;

// A provider whose exposed value has type V (T for plain and notifier providers, AsyncValue<T>
// for stream and future providers). What watch, read and listen work on.
template <typename V>
class ProviderOf : public ProviderBase {
public:
    using Value = V;

    // Narrows the value to one part: whoever watches or listens to the selection is told only
    // when that part changes (compared with ==).
    template <typename F, typename U = std::decay_t<std::invoke_result_t<F, const V &>>>
    Selection<V, U> select(F selector) const
    {
        return Selection<V, U>{std::static_pointer_cast<const ProviderOf>(clone()),
                               std::function<U(const V &)>(std::move(selector))};
    }

protected:
    using ProviderBase::ProviderBase;
};

template <typename V, typename U>
struct Selection {
    std::shared_ptr<const ProviderOf<V>> provider;
    std::function<U(const V &)> selector;
};

namespace detail {

// Whether two values are the same for change detection; types without == always differ.
template <typename V>
bool sameValue(const V &a, const V &b)
{
    if constexpr (std::equality_comparable<V>)
        return a == b;
    else
        return false;
}

} // namespace detail

} // namespace foundation
