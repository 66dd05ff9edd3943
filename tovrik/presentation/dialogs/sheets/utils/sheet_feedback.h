#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik_ui/texts/ui_text.h"

#include "foundation/providers/provider.h"

#include <exception>
#include <functional>

class QWidget;

namespace tovrik {

// Where the outcome of work that may outlive its sheet is shown: the view of the router's
// navigator while it is on screen, else none (the outcome is then only logged). Tests give their
// own.
using RootFeedbackView = std::function<QWidget *()>;
extern const foundation::Provider<RootFeedbackView> rootFeedbackViewProvider;

// How the editing sheets report the outcome of their writes.
namespace SheetFeedback {

// A failed write, logged through the logging service with `failureText` (in the language of
// `context`'s tree) as its message.
void logWriteFailure(QWidget *context, const RepositoryErrorPtr &error, const tovrik_ui::UiText &failureText);

// A failed write, logged (logWriteFailure) and then shown (showInRootView).
void reportWriteFailure(QWidget *context, const RepositoryErrorPtr &error, const tovrik_ui::UiText &failureText);

// `failure` shown the one way screens show failures, in the root view when it is there; else only
// the log has it.
void showInRootView(QWidget *context, const std::exception_ptr &failure);

// An error flash bar with `message` in the root view when it is there.
void showErrorBar(QWidget *context, const tovrik_ui::UiText &message);

// "Operation completed: n succeeded, m failed" as an error flash bar in the root view.
void showBatchFailure(QWidget *context, int succeeded, int failed);

} // namespace SheetFeedback

} // namespace tovrik
