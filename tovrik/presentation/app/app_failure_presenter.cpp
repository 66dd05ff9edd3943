/*
 * Turns a caught failure into a title and a description for the user and logs it on the way. The
 * presenter rethrows the stored exception twice, once to name it for the log and once to choose a
 * function that builds its texts from a text table. That function holds the error pointer or
 * copies of its fields, so it still works after the handler has ended. A failure outside the
 * handled types gets the unexpected error's texts and is marked as having no family.
 */
#include "tovrik/presentation/app/app_failure_presenter.h"

#include "tovrik/domain/errors/auth_error.h"
#include "tovrik/domain/errors/label_hierarchy_error.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/errors/validation_error.h"
#include "tovrik/presentation/localised.h"

#include "foundation/whole_file.h"

#include <QFileInfo>

namespace tovrik {

namespace {

using Render = std::function<DynamicErrorMessage(const Translations &)>;

// Why `file` was not saved, with what the user can do.
QString fileNotSavedText(const Translations &t, const QString &file, foundation::FileWriteCause cause, const QString &detail)
{
    switch (cause) {
    case foundation::FileWriteCause::diskFull:
        return t.fileNotSavedDiskFull(file);
    case foundation::FileWriteCause::noPermission:
        return t.fileNotSavedNoPermission(file);
    case foundation::FileWriteCause::readOnly:
        return t.fileNotSavedReadOnly(file);
    case foundation::FileWriteCause::other:
        break;
    }
    // Reached for `other`, the one cause whose text includes `detail`.
    return t.fileNotSavedOther(file, detail);
}

template <typename Ptr>
Render renderOf(Ptr error)
{
    return [error](const Translations &t) { return error->errorMessage(t); };
}

// The texts of the failure's family; none for failures of no family.
std::optional<Render> renderFor(const std::exception_ptr &failure)
{
    // The type inside an exception_ptr shows only by rethrowing it, so `failure` must not be null.
    // The catch-all keeps unknown exceptions from escaping and leads to nullopt.
    try {
        std::rethrow_exception(failure);
    } catch (const RepositoryErrorPtr &e) {
        return renderOf(e);
    } catch (const AuthErrorPtr &e) {
        return renderOf(e);
    } catch (const LabelHierarchyErrorPtr &e) {
        return renderOf(e);
    } catch (const ValidationErrorPtr &e) {
        // A validation error has a single message, which becomes the title; the description stays
        // empty.
        return [e](const Translations &t) { return DynamicErrorMessage(e->message(t), QString()); };
    } catch (const foundation::FileWriteError &e) {
        // Copies the values because `e` is gone once the handler ends. Only the last part of the
        // path is shown: "/data/box/a.db" gives "a.db".
        return [file = QFileInfo(e.path()).fileName(), cause = e.cause(), detail = e.detail()](const Translations &t) {
            return DynamicErrorMessage(t.fileNotSaved(), fileNotSavedText(t, file, cause, detail));
        };
    } catch (...) {
    }
    return std::nullopt;
}

// The failure as the log keeps it: a failure value of a family (thrown as its pointer, not as an
// exception) by its member's name, anything else as it was thrown.
foundation::LogError logErrorOf(const std::exception_ptr &failure)
{
    const auto named = [](const QString &name) { return foundation::LogError(foundation::LogErrorKind::exception, name); };
    try {
        std::rethrow_exception(failure);
    } catch (const RepositoryErrorPtr &e) {
        return named(e->toString());
    } catch (const AuthErrorPtr &e) {
        return named(e->toString());
    } catch (const LabelHierarchyErrorPtr &e) {
        return named(e->toString());
    } catch (const ValidationErrorPtr &) {
        return named(QStringLiteral("ValidationError"));
    } catch (...) {
    }
    // File write errors also end here, as they have no handler above.
    return foundation::LogError(failure);
}

} // namespace

tovrik_ui::FailurePresenter::Present appFailurePresenter(foundation::LoggerPtr logger)
{
    return [logger](const std::exception_ptr &failure, const QString &stackTrace) {
        if (logger)
            logger->handle(logErrorOf(failure), stackTrace, QStringLiteral("Failure shown to the user"));
        const std::optional<Render> family = renderFor(failure);
        const Render render = family.value_or([](const Translations &t) { return DynamicErrorMessage::copyOf(t.error().unexpected()); });
        // Title and description each call `render` with the table they are given. The last field
        // is taken from `family`, not `render`, since `render` is filled in even for unknown
        // failures.
        return tovrik_ui::ShownError{localised([render](const Translations &t) { return render(t).title(); }),
                                     localised([render](const Translations &t) { return render(t).description(); }), family.has_value()};
    };
}

} // namespace tovrik
