/*
 * Stores a provider's value or failure and delivers it to typed listeners. Builds write through
 * setValue() or setError(), and results from outside a build through assign(); a change on a
 * mounted element goes to didChange(). The scheduler later calls notifyListeners(), which hands
 * the same snapshot to each listener still attached. External listeners can also be moved to
 * another element of the same value type.
 */
#pragma once

#include "foundation/providers/async_value.h"
#include "foundation/providers/provider_element.h"

#include <optional>
#include <stdexcept>

namespace foundation::detail {

template <typename V>
struct ListenerRecord final : ListenerBase {
    std::function<void(const V &)> onValue;
    std::function<void(const StreamError &)> onError;
};

// An element exposing a value of type V, or the failure of its last build.
template <typename V>
class ValueElement : public ProviderElementBase {
public:
    using ProviderElementBase::ProviderElementBase;

    bool hasError() const { return m_error.has_value(); }
    const std::optional<V> &storedValue() const { return m_value; }

    // The current value; rethrows the failure of a failed build.
    const V &value() const
    {
        // The failure is checked first; with neither failure nor value, nothing has been stored
        // yet.
        if (m_error)
            std::rethrow_exception(m_error->error);
        if (!m_value)
            throw std::logic_error("provider " + provider().name().toStdString() + " has no value yet");
        return *m_value;
    }

    // Sets the value from outside a build (a notifier's state, a stream or future result).
    void assign(V value)
    {
        // The batch makes the listeners run before this returns, unless an outer batch is open.
        ProviderBatch batch(scheduler());
        setValue(std::move(value));
    }

    std::shared_ptr<ListenerRecord<V>> addListener(std::function<void(const V &)> onValue,
                                                   std::function<void(const StreamError &)> onError, bool external)
    {
        auto record = std::make_shared<ListenerRecord<V>>();
        record->onValue = std::move(onValue);
        record->onError = std::move(onError);
        record->external = external;
        record->element = this;
        m_listeners.push_back(record);
        return record;
    }

    void notify(ListenerRecord<V> &record)
    {
        // Copies, so that a listener that changes this provider cannot pull the value from under another.
        const std::optional<V> value = m_value;
        const std::optional<StreamError> error = m_error;
        deliver(record, value, error);
    }

    void notifyListeners() override
    {
        if (m_listeners.empty())
            return;
        const std::optional<V> value = m_value;
        const std::optional<StreamError> error = m_error;
        // The list is copied too, since a callback may add or remove listeners during the loop.
        const auto listeners = m_listeners;
        for (const auto &listener : listeners) {
            // An earlier callback may have detached this record or moved it to another element.
            if (listener->element == this)
                deliver(static_cast<ListenerRecord<V> &>(*listener), value, error);
        }
    }

    // Detaches the external listeners and returns a function that attaches them to a replacement
    // element; listeners made by other providers stay behind. The result is empty when there was
    // nothing to move, so test it before calling.
    std::function<void(ProviderElementBase &)> takeExternalListeners() override
    {
        std::vector<std::shared_ptr<ListenerBase>> moved;
        std::erase_if(m_listeners, [&moved](const std::shared_ptr<ListenerBase> &listener) {
            if (!listener->external)
                return false;
            listener->element = nullptr;
            moved.push_back(listener);
            return true;
        });
        if (moved.empty())
            return {};
        return [moved](ProviderElementBase &target) {
            // The cast is unchecked: the target must expose the same V.
            auto &element = static_cast<ValueElement &>(target);
            for (const auto &listener : moved) {
                listener->element = &element;
                element.m_listeners.push_back(listener);
            }
            // Queued so that the moved listeners hear the new element's state in the next flush.
            element.scheduler().queueNotify(&element);
        };
    }

    // Covers both a failed build and a stored value that itself carries an error. The pointer may
    // refer to this element's own state, so use it before the next change.
    const StreamError *currentFailure() const override
    {
        if (m_error)
            return &*m_error;
        return m_value ? failureOf(*m_value) : nullptr;
    }

protected:
    void setValue(V value)
    {
        // Storing 5 over 5 is no change, but 5 after a failure is one, because setError() cleared
        // the value.
        const bool changed = m_error || !m_value || !sameValue(*m_value, value);
        m_value = std::move(value);
        m_error.reset();
        if (changed && isMounted())
            didChange();
    }

    void setError(StreamError error)
    {
        m_value.reset();
        m_error = std::move(error);
        // Errors are not compared, so the same failure twice counts as two changes.
        if (isMounted())
            didChange();
    }

    void failWithCurrentException() { setError(StreamError{unwrapException(std::current_exception()), {}}); }

private:
    void deliver(ListenerRecord<V> &record, const std::optional<V> &value, const std::optional<StreamError> &error)
    {
        // Caught per listener, so one that throws does not keep the rest from being called.
        try {
            if (error) {
                if (record.onError)
                    record.onError(*error);
            } else if (value && record.onValue) {
                record.onValue(*value);
            }
        } catch (...) {
            // A listener that threw after disposing this provider's container has no one to tell.
            if (!isDisposed())
                reportFailure(StreamError{unwrapException(std::current_exception()), {}});
        }
    }

    // At most one of these two is set, as each setter clears the other; both are empty before the
    // first result.
    std::optional<V> m_value;
    std::optional<StreamError> m_error;
};

} // namespace foundation::detail
