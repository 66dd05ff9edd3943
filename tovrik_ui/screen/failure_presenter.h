#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace tovrik_ui {

// What a user is shown of a failure: a title and an optional description, in the tree's
// language, from the failure's kind. Never an exception's raw message.
struct ShownError {
    UiText title;
    UiText description;
    // False for a failure of no kind the presenter knows (an unexpected exception): it has no
    // text of its own, and `title` is a general one.
    bool known = true;

    // The failure as one line: "title: description", or the title alone.
    UiText line() const;
};

// How failures become what users see. The application installs one presenter at start-up: it
// knows its error families (their texts come from its text table) and writes each failure's
// details to its log. A failure is handed over as an exception pointer: a thrown exception as
// caught, a failure value (an Either's left side) wrapped with wrap(). Until one is installed,
// failures show the fixed English title "Something went wrong" and go to Qt's log.
class FailurePresenter {
public:
    using Present = std::function<ShownError(const std::exception_ptr &failure, const QString &stackTrace)>;

    // Installs `present` for the process; answers the one it replaces.
    static Present install(Present present);
    // What to show for `failure`; the presenter writes its details to the log.
    static ShownError present(const std::exception_ptr &failure, const QString &stackTrace = {});

    template <typename E>
    static std::exception_ptr wrap(E failure)
    {
        return std::make_exception_ptr(std::move(failure));
    }
};

// Shows `failure` as the presenter presents it, in an error bar over `where`'s window (the way
// `run` shows a failed task): the description as message under the title, or the title alone.
void showFailure(QWidget *where, const std::exception_ptr &failure, const QString &stackTrace = {});

// Installs a presenter for the lifetime of this object (tests), restoring the previous one after.
class ScopedFailurePresenter {
public:
    explicit ScopedFailurePresenter(FailurePresenter::Present present) : m_previous(FailurePresenter::install(std::move(present))) {}
    ~ScopedFailurePresenter() { FailurePresenter::install(std::move(m_previous)); }
    ScopedFailurePresenter(const ScopedFailurePresenter &) = delete;
    ScopedFailurePresenter &operator=(const ScopedFailurePresenter &) = delete;

private:
    FailurePresenter::Present m_previous;
};

} // namespace tovrik_ui
