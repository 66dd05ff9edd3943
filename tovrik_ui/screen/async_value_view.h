#pragma once

#include "foundation/providers/async_value.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {

// What a failed value shows in place of its data: the failure's localised title and description
// (FailurePresenter, which also logs the details), never the failure's own text.
class FailureView : public QWidget {
    Q_OBJECT
public:
    explicit FailureView(const foundation::StreamError &failure, QWidget *parent = nullptr);
};

// The loading view: a spinner centred in the room it gets.
QWidget *loadingView(QWidget *parent = nullptr);

// The view of an asynchronous value: the spinner while it first loads, the data's view once it
// has data (a value that reloads keeps showing its previous data), and a FailureView when it
// failed.
template <typename T>
QWidget *asyncValueView(const foundation::AsyncValue<T> &value, const std::function<QWidget *(const T &)> &data)
{
    if (value.hasError())
        return new FailureView(value.failure());
    if (value.hasValue())
        return data(*value.valueOrNull());
    return loadingView();
}

// A consumer view of a stream or future provider: rebuilds with each new state of the value.
template <typename T>
ConsumerView *asyncValueView(const foundation::ProviderOf<foundation::AsyncValue<T>> &provider,
                             std::function<QWidget *(const T &, ViewRef &)> data, QWidget *parent = nullptr)
{
    auto source = std::static_pointer_cast<const foundation::ProviderOf<foundation::AsyncValue<T>>>(provider.clone());
    return new ConsumerView([source, data = std::move(data)](ViewRef &ref) {
        return asyncValueView<T>(ref.watch(*source), [&](const T &value) { return data(value, ref); });
    }, parent);
}

} // namespace tovrik_ui
