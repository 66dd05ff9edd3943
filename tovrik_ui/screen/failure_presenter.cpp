/*
 * Turns a failure into the texts a user sees, through one replaceable function held for the whole
 * process. present() calls the installed function and falls back to the default one if that
 * throws.
 */
#include "tovrik_ui/screen/failure_presenter.h"

#include <QtGlobal>

#include <stdexcept>

namespace tovrik_ui {

namespace {
ShownError presentByDefault(const std::exception_ptr &failure, const QString &stackTrace)
{
    QString details = QStringLiteral("a failure of an unknown kind");
    try {
        // Rethrowing is how the exception behind the pointer is reached; a null pointer may not be
        // rethrown and keeps the general wording.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        details = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qWarning("Failure shown to the user: %s%s%s", qUtf8Printable(details), stackTrace.isEmpty() ? "" : "\n",
             qUtf8Printable(stackTrace));
    return {QStringLiteral("Something went wrong"), {}, false};
}

FailurePresenter::Present &installed()
{
    static FailurePresenter::Present present = presentByDefault;
    return present;
}
} // namespace

UiText ShownError::line() const
{
    // The texts are captured by value, so the line can outlive this object, and they are resolved
    // at each read with the table given then.
    return UiText(UiText::Read([title = title, description = description](const TextTable &texts) {
        const QString shownDescription = description.resolve(texts);
        const QString shownTitle = title.resolve(texts);
        return shownDescription.isEmpty() ? shownTitle : shownTitle + QStringLiteral(": ") + shownDescription;
    }));
}

FailurePresenter::Present FailurePresenter::install(Present present)
{
    Present previous = std::move(installed());
    // An empty function brings the default back, so present() has something to call.
    installed() = present ? std::move(present) : Present(presentByDefault);
    return previous;
}

ShownError FailurePresenter::present(const std::exception_ptr &failure, const QString &stackTrace)
{
    try {
        return installed()(failure, stackTrace);
    } catch (...) {
        // A presenter that fails itself must not take the screen with it.
        return presentByDefault(failure, stackTrace);
    }
}

} // namespace tovrik_ui
