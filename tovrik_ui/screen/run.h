#pragma once

#include "foundation/either.h"
#include "foundation/task.h"
#include "tovrik_ui/screen/failure_presenter.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <optional>
#include <type_traits>

namespace tovrik_ui {

class CButton;

namespace detail {

template <typename R>
struct TaskOutcome {
    using Value = R;
};
template <typename L, typename R>
struct TaskOutcome<foundation::Either<L, R>> {
    using Value = R;
};
template <typename R>
inline constexpr bool isEither = false;
template <typename L, typename R>
inline constexpr bool isEither<foundation::Either<L, R>> = true;

// The button a task reports to: none once the button is gone or being destroyed. (A task may
// settle inside the button's destructors, from its `destroyed` signal: the object is then no longer
// a CButton, though a QPointer<CButton> to it is not yet null.)
class ButtonGuard {
public:
    explicit ButtonGuard(CButton *button);
    CButton *button() const;
    explicit operator bool() const { return button() != nullptr; }

private:
    QPointer<QObject> m_object;
};

// Puts the button into its working state (disabled, with a spinner); false when it already is.
bool beginButtonTask(CButton *button);
// Brings the button back as it was (nothing when it is gone).
void endButtonTask(const ButtonGuard &guard);
// Shows the failure in an error bar on the button's window (only logged when the button is gone).
void showButtonFailure(const ButtonGuard &guard, const std::exception_ptr &failure, const QString &stackTrace);
// Hands the failure to `onFailure` when given (only while the button exists), else shows it.
void reportButtonFailure(const ButtonGuard &guard, const std::exception_ptr &failure,
                         const std::function<void(const std::exception_ptr &)> &onFailure);

} // namespace detail

// Runs a button's task, the one way a screen runs what a button starts:
//
//   save->setOnPressed([=] { run(save, createItem.call(draft), [=](const Item &) { close(); }); });
//
// While the task works the button looks disabled and shows a 20 × 20 spinner, and further taps
// do nothing, so the task never runs twice at once. A failure (the Either's left side, or an
// exception) shows an error bar with its localised title (FailurePresenter); then the button comes
// back as it was. `onSuccess` gets the value, on the main thread, unless the button is gone by then.
// Given `onFailure`, a failure goes to it instead (the same exception pointer the bar would present,
// a left side wrapped with FailurePresenter::wrap) and no bar shows; it is not called once the
// button is gone.
template <typename R>
void run(CButton *button, const foundation::Task<R> &task,
         std::function<void(const typename detail::TaskOutcome<R>::Value &)> onSuccess = {},
         std::function<void(const std::exception_ptr &)> onFailure = {})
{
    if (!detail::beginButtonTask(button))
        return;
    const detail::ButtonGuard guard(button);
    QFuture<R> future;
    try {
        future = task.run();
    } catch (...) {
        detail::endButtonTask(guard);
        detail::reportButtonFailure(guard, std::current_exception(), onFailure);
        return;
    }
    // Continued on the main thread through the application, so that a failure is still reported
    // when the screen has gone meanwhile.
    future.then(QCoreApplication::instance(), [guard, onSuccess, onFailure](QFuture<R> done) {
        std::exception_ptr failure;
        std::optional<R> result;
        try {
            if (done.resultCount() > 0)
                result = done.result();
            else
                done.waitForFinished(); // rethrows the failure it holds; a cancelled task has none
        } catch (...) {
            failure = foundation::unwrapException(std::current_exception());
        }
        detail::endButtonTask(guard);
        if (result) {
            if constexpr (detail::isEither<R>) {
                if (result->isLeft()) {
                    detail::reportButtonFailure(guard, FailurePresenter::wrap(result->left()), onFailure);
                    return;
                }
                if (guard && onSuccess)
                    onSuccess(result->right());
            } else {
                if (guard && onSuccess)
                    onSuccess(*result);
            }
            return;
        }
        if (failure)
            detail::reportButtonFailure(guard, failure, onFailure);
    });
}

} // namespace tovrik_ui
