#pragma once

#include "foundation/providers/notifier_provider.h"

namespace foundation {

// The notifier of a StateProvider: its state starts from the given build and is set from outside.
template <typename T>
class StateController final : public Notifier<T> {
public:
    explicit StateController(std::function<T(Ref &)> initial) : m_initial(std::move(initial)) {}

    T build(Ref &ref) override { return m_initial(ref); }

private:
    std::function<T(Ref &)> m_initial;
};

// A plain settable value: container.notifier(provider).setState(value).
template <typename T>
class StateProvider : public NotifierProvider<StateController<T>, T> {
public:
    StateProvider(QString name, std::function<T(Ref &)> initial, ProviderOptions options = {})
        : NotifierProvider<StateController<T>, T>(
            std::move(name), [initial] { return std::make_unique<StateController<T>>(initial); }, std::move(options))
    {
    }
};

} // namespace foundation
