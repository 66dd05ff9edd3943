#pragma once

#include "foundation/checks.h"
#include "foundation/providers/value_element.h"

namespace foundation {

namespace detail {
template <typename N, typename T>
class NotifierElement;
}

// A class that holds a provider's state and changes it (settings, screen states). build() answers
// the initial state, and is run again when a provider it watches changes; the notifier object
// itself lives as long as the provider. setState with a value equal to the current one is silent.
template <typename T>
class Notifier {
public:
    using StateType = T;

    Notifier() = default;
    virtual ~Notifier() = default;
    Notifier(const Notifier &) = delete;
    Notifier &operator=(const Notifier &) = delete;

    virtual T build(Ref &ref) = 0;

    // The current state; rethrows the failure of a failed build.
    const T &state() const { return element().value(); }
    void setState(T state) { element().assign(std::move(state)); }
    template <typename F>
    void update(F change)
    {
        setState(change(state()));
    }

protected:
    Ref &ref() const { return element().ref(); }

private:
    template <typename, typename>
    friend class detail::NotifierElement;

    detail::ValueElement<T> &element() const
    {
        ORDOVA_ASSERT(m_element, "Notifier used before its provider built it");
        return *m_element;
    }

    detail::ValueElement<T> *m_element = nullptr;
};

} // namespace foundation
