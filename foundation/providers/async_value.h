#pragma once

#include "foundation/stream.h"

#include <concepts>
#include <optional>
#include <stdexcept>
#include <utility>

namespace foundation {

// The state of an asynchronous provider value: loading, data or error. While a stream or future
// provider rebuilds, it is loading and still carries the value it had before (isLoading() and
// hasValue() both hold), so a view can keep showing it; when() treats that as loading.
template <typename T>
class AsyncValue {
public:
    enum class State { Loading, Data, Error };

    static AsyncValue loading() { return AsyncValue(State::Loading, std::nullopt, {}); }
    static AsyncValue loading(std::optional<T> previous) { return AsyncValue(State::Loading, std::move(previous), {}); }
    static AsyncValue data(T value) { return AsyncValue(State::Data, std::move(value), {}); }
    static AsyncValue error(StreamError error) { return AsyncValue(State::Error, std::nullopt, std::move(error)); }
    static AsyncValue error(std::exception_ptr error, QString stackTrace = {})
    {
        return AsyncValue::error(StreamError{std::move(error), std::move(stackTrace)});
    }

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::Loading; }
    bool hasError() const { return m_state == State::Error; }
    bool hasValue() const { return m_value.has_value(); }

    std::optional<T> valueOrNull() const { return m_value; }

    // The value; rethrows the failure, and throws std::logic_error while loading without a value.
    const T &requireValue() const
    {
        if (m_state == State::Error)
            std::rethrow_exception(m_error.error);
        if (!m_value)
            throw std::logic_error("AsyncValue has no value yet");
        return *m_value;
    }

    // The failure (null unless hasError()).
    std::exception_ptr error() const { return m_error.error; }
    QString stackTrace() const { return m_error.stackTrace; }
    const StreamError &failure() const { return m_error; }

    // Folds the state: data(const T &), error(const StreamError &), loading().
    template <typename D, typename E, typename L>
    auto when(D &&data, E &&error, L &&loading) const
    {
        switch (m_state) {
        case State::Data:
            return std::forward<D>(data)(*m_value);
        case State::Error:
            return std::forward<E>(error)(m_error);
        case State::Loading:
            break;
        }
        return std::forward<L>(loading)();
    }

    bool operator==(const AsyncValue &other) const
        requires std::equality_comparable<T>
    {
        return m_state == other.m_state && m_value == other.m_value && m_error.error == other.m_error.error
            && m_error.stackTrace == other.m_error.stackTrace;
    }

private:
    AsyncValue(State state, std::optional<T> value, StreamError error)
        : m_state(state), m_value(std::move(value)), m_error(std::move(error))
    {
    }

    State m_state;
    std::optional<T> m_value;
    StreamError m_error;
};

namespace detail {

// The failure an exposed provider value carries, if any (an AsyncValue in its error state).
template <typename V>
const StreamError *failureOf(const V &) { return nullptr; }

template <typename T>
const StreamError *failureOf(const AsyncValue<T> &value) { return value.hasError() ? &value.failure() : nullptr; }

} // namespace detail

} // namespace foundation
