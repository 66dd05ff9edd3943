/*
 * Starts one asynchronous run per label and reduces each to a future of bool: true when written,
 * false when refused with the reason already logged, and failed when something threw. joinBatch
 * takes these futures together with two callbacks, one logging an exception by the run's index and
 * one receiving the final count. That count goes through finish() for the log and the user's
 * feedback, and then to `done`. Moving has a validation step before the write, while deleting
 * writes straight away.
 */
#include "tovrik/presentation/dialogs/sheets/flow/label_group_operations.h"

#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/validate_label_hierarchy.h"
#include "tovrik/domain/errors/label_hierarchy_error.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/feedback/audio_clip.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/facades/label_edit_facade.h"
#include "tovrik/presentation/facades/label_edit_facade_provider.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

#include "foundation/futures.h"
#include "foundation/logging/log_error.h"
#include "foundation/on_settled.h"

namespace tovrik {

namespace {

// Log lines are English whatever the language shown.
const Translations &logTexts()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const TranslationsPtr english = AppLocale(AppLocale::en).buildSync();
    return *english;
}

template <typename Error>
tovrik_ui::UiText errorTitle(const Error &error)
{
    // Copies the error pointer into the lambda, as the text may be resolved after the caller's
    // variable has gone.
    return localised([error](const Translations &t) { return error->errorMessage(t).title(); });
}

// `work()`, with a synchronous throw turned into a failed future.
template <typename Work>
QFuture<bool> guarded(Work work)
{
    // Without this, a throw while starting the third of five labels would leave the caller's loop,
    // and the two runs already started would never be joined.
    try {
        return work();
    } catch (...) {
        return foundation::failedFuture<bool>(std::current_exception());
    }
}

// Logs the batch's outcome, plays its feedback and shows its flash bar while the view is shown.
void finish(foundation::ProviderContainer &container, const QString &what, BatchCount count, const QPointer<QWidget> &feedbackView)
{
    container.read(loggingServiceProvider)
        ->info(QStringLiteral("Batch %1 complete: %2 succeeded, %3 failed").arg(what).arg(count.succeeded).arg(count.failed));
    const auto haptics = container.read(hapticsFacadeProvider);
    // One failure is enough for the error feedback: four succeeded and one failed gives the error
    // vibration, no sound and the error bar.
    if (count.failed > 0) {
        haptics->error();
    } else {
        haptics->success();
        container.read(audioFacadeProvider)->play(AudioClip::confirmation);
    }
    // Only the flash bar needs the view. The log line, vibration and sound above come even when it
    // has gone.
    if (!feedbackView)
        return;
    const tovrik_ui::UiText text =
        localised([count](const Translations &t) { return t.batchOperationComplete(count.succeeded, count.failed); });
    if (count.failed > 0)
        tovrik_ui::CFlashBarExtension::showCErrorBar(feedbackView, text);
    else
        tovrik_ui::CFlashBarExtension::showCSuccessBar(feedbackView, text);
}

} // namespace

// The runs overlap, so nothing here may rely on one label being saved before the next is checked.
void LabelGroupOperations::moveLabels(foundation::ProviderContainer &container, const QList<Label> &labels,
                                      const std::optional<QString> &parentId, QPointer<QWidget> feedbackView,
                                      std::function<void(BatchCount)> done)
{
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    const auto validate = container.read(validateLabelHierarchyProvider);
    const auto facade = container.read(labelEditFacadeProvider);
    QObject *lifetime = container.lifetime();
    logging->info(QStringLiteral("Moving %1 labels to parent: %2").arg(labels.size()).arg(parentId.value_or(QStringLiteral("root"))));

    QList<QFuture<bool>> runs;
    for (const Label &label : labels) {
        // The outer lambda may capture by reference because guarded() calls it at once. The
        // continuations inside run after this pass of the loop, so they copy the label, the parent
        // and the services.
        runs.append(guarded([&] {
            const auto checking = validate->call(label.id, parentId).run();
            // This continuation returns a future itself, since a passed check leads on to a save.
            // unwrap() at its end flattens the nested future into the QFuture<bool> that `runs`
            // holds.
            return foundation::onSettled(checking, lifetime, [=](const foundation::Either<LabelHierarchyErrorPtr, foundation::Unit> &checked) -> QFuture<bool> {
                if (checked.isLeft()) {
                    const LabelHierarchyErrorPtr error = checked.left();
                    logging->warning(QStringLiteral("Hierarchy validation failed for %1: %2")
                                         .arg(label.name, error->errorMessage(logTexts()).title()));
                    if (feedbackView) {
                        // The label's name is fixed now, while the title is resolved from the
                        // table given at display time. A label named Garage gives "Garage: " and
                        // then the title.
                        const tovrik_ui::UiText title = errorTitle(error);
                        tovrik_ui::CFlashBarExtension::showCErrorBar(
                            feedbackView, tovrik_ui::UiText(tovrik_ui::UiText::Read([name = label.name, title](const tovrik_ui::TextTable &t) {
                                return name + QStringLiteral(": ") + title.resolve(t);
                            })));
                    }
                    // A ready false rather than an exception, as the refusal has been logged above
                    // and needs no second report through the error callback.
                    return QtFuture::makeReadyFuture(false);
                }
                const Label moved = label.copyWith({.parentId = parentId});
                return foundation::onSettled(facade->updateLabel(moved, label).run(), lifetime, [=](const foundation::Either<RepositoryErrorPtr, Label> &saved) {
                    if (saved.isRight()) {
                        logging->debug(QStringLiteral("Successfully updated parent for ") + label.name);
                        return true;
                    }
                    logging->error(QStringLiteral("Failed to update parent for %1: %2")
                                       .arg(label.name, saved.left()->errorMessage(logTexts()).title()));
                    return false;
                });
            }).unwrap();
        }));
    }
    joinBatch(
        runs, lifetime,
        [logging, labels](int index, std::exception_ptr error) {
            // Each label appends exactly one run, in order, so `index` fits both lists: run 2
            // belongs to labels[2]. Skipping a label in the loop would make this name the wrong
            // one.
            logging->handle(foundation::LogError(error), {}, logTexts().failedToUpdateLabelParent(labels[index].name));
        },
        [&container, feedbackView, done](BatchCount count) {
            finish(container, QStringLiteral("move"), count, feedbackView);
            // `done` may be empty. It runs after the feedback, whether or not some labels failed.
            if (done)
                done(count);
        });
}

void LabelGroupOperations::deleteLabels(foundation::ProviderContainer &container, const QList<Label> &labels,
                                        QPointer<QWidget> feedbackView, std::function<void(BatchCount)> done)
{
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    const auto facade = container.read(labelEditFacadeProvider);
    QObject *lifetime = container.lifetime();

    QList<QFuture<bool>> runs;
    for (const Label &label : labels) {
        runs.append(guarded([&] {
            // There is a single asynchronous step here, so the continuation returns a plain bool
            // and no unwrap() is needed.
            return foundation::onSettled(facade->deleteLabel(label.id).run(), lifetime, [=](const foundation::Either<RepositoryErrorPtr, foundation::Unit> &deleted) {
                if (deleted.isRight()) {
                    logging->debug(QStringLiteral("Successfully deleted ") + label.name);
                    return true;
                }
                // A refused delete ends as false and only counts as failed; the other labels' runs
                // go on.
                logging->error(QStringLiteral("Failed to delete %1: %2").arg(label.name, deleted.left()->errorMessage(logTexts()).title()));
                return false;
            });
        }));
    }
    joinBatch(
        runs, lifetime,
        [logging, labels](int index, std::exception_ptr error) {
            // Reached for exceptions, not for the refusals logged above. The index again relies on
            // one run per label in list order.
            logging->handle(foundation::LogError(error), {}, logTexts().failedToDeleteLabel(labels[index].name));
        },
        [&container, feedbackView, done](BatchCount count) {
            finish(container, QStringLiteral("delete"), count, feedbackView);
            if (done)
                done(count);
        });
}

} // namespace tovrik
