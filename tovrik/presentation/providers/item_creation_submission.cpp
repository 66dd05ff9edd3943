/*
 * Carries a press of the create button through to its outcome. The path is a chain of futures:
 * pending codes settle, the organisation loads, the form is checked, the form closes, a short
 * delay passes, the items are written and the result is shown. Settling comes before the check
 * because the check copies the form state, and that copy is what gets created. A failed write
 * travels as a value inside ItemsCreation, so the reporting step handles success and failure
 * alike. The continuations hold a plain pointer to the container and are therefore tied to its
 * lifetime, apart from the success bar, which is tied to the view it appears on.
 */
#include "tovrik/presentation/providers/item_creation_submission.h"

#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/use_cases/items/create_items_from_creation_state.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_label.h"
#include "tovrik/application/use_cases/labels/watch_labels.h"
#include "tovrik/application/use_cases/use_case_tasks.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/entities/organization.h"
#include "tovrik/domain/feedback/audio_clip.h"
#include "tovrik/domain/filters/labels_filter.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/create_items_scroll_offset.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"
#include "tovrik/presentation/providers/item_creation_validation.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/run.h"

#include "foundation/first_value.h"
#include "foundation/futures.h"
#include "foundation/on_settled.h"

#include <QPromise>
#include <QTimer>

namespace tovrik {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kCreateDelay{500};

// The active organisation once it has loaded (none when there is none or it failed to load).
QFuture<std::optional<Organization>> activeOrganization(foundation::ProviderContainer &container)
{
    // Held through a shared pointer by the listener and the deferred close, because both can run
    // after this function has returned.
    struct Wait {
        QPromise<std::optional<Organization>> promise;
        foundation::ProviderSubscription subscription;
        bool settled = false;
    };
    auto wait = std::make_shared<Wait>();
    wait->promise.start();
    QFuture<std::optional<Organization>> answer = wait->promise.future();
    const auto take = [wait](const foundation::AsyncValue<std::optional<Organization>> &value) {
        // More values can arrive between the first answer and the deferred close. The flag keeps
        // them from reaching a promise that is already finished.
        if (wait->settled || value.isLoading())
            return;
        wait->settled = true;
        // The value is an optional inside an optional: the outer one is empty when loading failed,
        // the inner one when there is no active organisation. Both collapse to none here.
        wait->promise.addResult(value.valueOrNull().value_or(std::nullopt));
        wait->promise.finish();
        // Closed later: this runs inside the subscription's own callback.
        QTimer::singleShot(0, foundation::mainThreadContext(), [wait] { wait->subscription.close(); });
    };
    // With fireImmediately the callback can run inside listen(), before its result has been
    // assigned to wait->subscription. A direct close in the callback would then act on the empty
    // member, which is a second reason for deferring it to the event loop.
    wait->subscription = container.listen(activeOrganizationProvider, take, {.fireImmediately = true});
    return answer;
}

// Looks for one kind of error among all those of the draft, by its dynamic type. Other draft
// errors get no message from here.
bool expiresOnAPastDay(const ItemDraft &draft, const foundation::Clock &clock)
{
    const ValidationErrors errors = draft.validationErrors(clock);
    return std::any_of(errors.begin(), errors.end(), [](const ValidationErrorPtr &e) {
        return std::dynamic_pointer_cast<const ItemExpirationDateInvalid>(e) != nullptr;
    });
}

// Takes a snapshot with read() instead of watching, so it has to run after pending codes have
// settled and the organisation is known. The order of the blocks below is the order of the error
// bars.
ItemCreationCheck check(foundation::ProviderContainer &container, const std::optional<Organization> &organization)
{
    const TranslationsPtr t = container.read(translationsProvider);
    const ItemCreationValidationState validation = container.read(itemCreationValidationProvider);
    const ItemCreationUIStateData ui = container.read(itemCreationUIStateProvider);
    const bool localOnly = !container.read(localSettingsNProvider).isSyncEnabled;
    const std::shared_ptr<foundation::Clock> clock = container.read(clockProvider);

    ItemCreationCheck result;
    result.state = container.read(itemCreationStateProvider);
    if (ui.uniquenessError)
        result.errors.append(*ui.uniquenessError);
    if (ui.duplicatesError)
        result.errors.append(*ui.duplicatesError);
    // A missing name hides the missing code message: a form lacking both reports just the name,
    // and the code is asked for once a name is there.
    if (!ui.nameIsNotEmpty)
        result.errors.append(t->validationItemNameRequired());
    else if (!result.state.hasAllItemIds())
        result.errors.append(t->validationItemIdRequired());
    if (expiresOnAPastDay(result.state.itemDraft, *clock))
        result.errors.append(t->validationExpirationDateInvalid());
    // An organisation is required only when sync is enabled. With sync off, its absence adds no
    // message here.
    const bool organizationMissing = !localOnly && !organization;
    if (organizationMissing)
        result.errors.append(t->pleaseSelectAnOrganization());
    // All three conditions are needed, because the validation can fail without adding a message.
    // The result is then not creatable although the error list is empty.
    result.canCreate = validation.isValid && !organizationMissing && result.errors.isEmpty();
    return result;
}

// Three pieces with an item each give a list of three items, so 3. Three pieces sharing one item
// give a list of one whose count is 3, so again 3. An empty list gives 0 and keeps first() from
// being called on it.
qint64 piecesOf(const ItemCreationState &state, const QList<Item> &items)
{
    if (state.createsOneItemPerPiece() || items.isEmpty())
        return items.size();
    return items.first().count;
}

// The first value of `stream`, or none when it fails or ends without one.
template <typename T>
QFuture<std::optional<T>> firstOrNone(const foundation::Stream<T> &stream)
{
    // The failure handler comes after the conversion and takes no argument, so it turns an
    // exception of any type into none. Callers therefore need no failure handling of their own on
    // this future.
    return foundation::firstValue(stream)
        .then(QtFuture::Launch::Sync, [](const T &value) { return std::optional<T>(value); })
        .onFailed([] { return std::optional<T>(); });
}

// Gives none for a missing id, an unknown label and a failed lookup alike, so a label that can't
// be resolved leaves its line out of the success bar.
QFuture<std::optional<QString>> labelName(foundation::ProviderContainer &container, const std::optional<QString> &id)
{
    if (!id)
        return QtFuture::makeReadyFuture(std::optional<QString>());
    // Catches what is thrown while the use case is read or called. Failures that arrive later
    // through the stream are already turned into none by firstOrNone.
    try {
        return firstOrNone(container.read(watchLabelProvider)->call(*id))
            .then(QtFuture::Launch::Sync, [](const std::optional<std::optional<Label>> &label) {
                // The outer optional is empty when the stream gave no value, the inner one when it
                // delivered no label. Both must be tested before the name is read.
                return label && *label ? std::optional<QString>((*label)->name) : std::optional<QString>();
            });
    } catch (...) {
        return QtFuture::makeReadyFuture(std::optional<QString>());
    }
}

// Returns the names in the order the query delivers them, which the filter asks to be ascending by
// name and not the order of tagIds. A failed lookup gives an empty list, so the bar appears
// without tags.
QFuture<QStringList> tagNames(foundation::ProviderContainer &container, const QStringList &tagIds)
{
    if (tagIds.isEmpty())
        return QtFuture::makeReadyFuture(QStringList());
    const LabelsFilter filter{.ids = tagIds, .sortBy = LabelSortField::name, .descending = false, .includeDescendants = false};
    try {
        return firstOrNone(container.read(watchLabelsProvider)->call(filter))
            .then(QtFuture::Launch::Sync, [](const std::optional<QList<Label>> &labels) {
                QStringList names;
                for (const Label &label : labels.value_or(QList<Label>()))
                    names.append(label.name);
                return names;
            });
    } catch (...) {
        return QtFuture::makeReadyFuture(QStringList());
    }
}

} // namespace

QFuture<ItemCreationCheck> checkItemCreation(foundation::ProviderContainer &container)
{
    foundation::ProviderContainer *c = &container;
    const QFuture<void> settled = container.notifier(itemCreationStateProvider).settlePendingRegeneration();
    // Started after settling, and the callback itself returns a future, so unwrap() flattens the
    // two levels into one.
    const QFuture<std::optional<Organization>> organization =
        foundation::onSettled(settled, c->lifetime(), [c] { return activeOrganization(*c); }).unwrap();
    return foundation::onSettled(organization, c->lifetime(), [c](const std::optional<Organization> &active) { return check(*c, active); });
}

// Reports failures in the `error` field instead of as an exception in the future. There are three
// sources: a throw while starting the use case, a Left result, and an exception stored in the
// running future.
QFuture<ItemsCreation> createItemsFromCreationState(foundation::ProviderContainer &container, const ItemCreationState &state)
{
    // Template for each outcome: it already carries the state, and the branches below fill in
    // either the error or the items and pieces.
    ItemsCreation failed{.state = state, .error = {}, .items = {}, .pieces = 0};
    QFuture<foundation::Either<RepositoryErrorPtr, QList<Item>>> run;
    try {
        run = container.read(createItemsFromCreationStateProvider)->call(state).run();
    } catch (...) {
        failed.error = guardedFailure(std::current_exception());
        return QtFuture::makeReadyFuture(failed);
    }
    // The callback takes the future itself and not its value, so that it also runs for a failed
    // run and can turn the exception into an error.
    return foundation::onSettled(run, container.lifetime(), [failed](QFuture<foundation::Either<RepositoryErrorPtr, QList<Item>>> done) {
        ItemsCreation outcome = failed;
        try {
            // result() rethrows an exception stored in the future, which leads to the catch block
            // below.
            const foundation::Either<RepositoryErrorPtr, QList<Item>> result = done.result();
            if (result.isLeft()) {
                outcome.error = result.left();
            } else {
                outcome.items = result.right();
                outcome.pieces = piecesOf(outcome.state, outcome.items);
            }
        } catch (...) {
            // This exception has passed through a future, which may have wrapped it, so it is
            // unwrapped before being translated. The one caught above was thrown directly and
            // needs no such step.
            outcome.error = guardedFailure(foundation::unwrapException(std::current_exception()));
        }
        return outcome;
    });
}

QFuture<ItemsCreation> createItemsFromCurrentState(foundation::ProviderContainer &container)
{
    foundation::ProviderContainer *c = &container;
    const QFuture<void> settled = container.notifier(itemCreationStateProvider).settlePendingRegeneration();
    // The state is read inside the continuation. Read before the wait, it could still hold the
    // codes from before settling.
    return foundation::onSettled(settled, c->lifetime(), [c] { return createItemsFromCreationState(*c, c->read(itemCreationStateProvider)); })
        .unwrap();
}

void playCreationFeedback(foundation::ProviderContainer &container, bool succeeded)
{
    const std::shared_ptr<const AudioFacade> audio = container.read(audioFacadeProvider);
    const std::shared_ptr<const HapticsFacade> haptics = container.read(hapticsFacadeProvider);
    if (succeeded) {
        audio->play(AudioClip::confirmation);
        haptics->success();
    } else {
        audio->play(AudioClip::invalid);
        haptics->error();
    }
}

// Looks up location, type and tags one after another, then assembles the lines in one place so
// that their order is fixed. One piece without any labels gives an empty list, for which
// showCreatedBar uses the plain bar.
QFuture<QList<tovrik_ui::CFlashBarDetail>> buildCreationFlashBarDetails(foundation::ProviderContainer &container, qint64 count,
                                                                        const std::optional<QString> &locationId,
                                                                        const Translations &texts, const QStringList &tagIds,
                                                                        const std::optional<QString> &typeId)
{
    using tovrik_ui::CFlashBarDetail;
    foundation::ProviderContainer *c = &container;
    // Copied into strings now because the lambdas run later. They capture these copies, so the
    // caller's `texts` needs to live only for the duration of this call.
    const QString countLabel = texts.count(), locationLabel = texts.filterContextLocation(), typeLabel = texts.filterContextType(),
                  tagsLabel = texts.filterContextTags();
    const QFuture<std::pair<std::optional<QString>, std::optional<QString>>> labelNames =
        foundation::onSettled(labelName(container, locationId), c->lifetime(), [c, typeId](const std::optional<QString> &location) {
            return labelName(*c, typeId).then(QtFuture::Launch::Sync, [location](const std::optional<QString> &type) {
                return std::make_pair(location, type);
            });
        }).unwrap();
    return foundation::onSettled(labelNames, c->lifetime(), [=](const std::pair<std::optional<QString>, std::optional<QString>> &names) {
        return tagNames(*c, tagIds).then(QtFuture::Launch::Sync, [=](const QStringList &tags) {
            QList<CFlashBarDetail> details;
            if (count > 1)
                details.append({countLabel, QString::number(count)});
            if (names.first)
                details.append({locationLabel, *names.first});
            if (names.second)
                details.append({typeLabel, *names.second});
            if (!tags.isEmpty())
                details.append({tagsLabel, tags.join(QStringLiteral(", "))});
            return details;
        });
    }).unwrap();
}

void showCreatedBar(QWidget *view, const QList<tovrik_ui::CFlashBarDetail> &details, const QString &name)
{
    using tovrik_ui::CFlashBarExtension;
    const tovrik_ui::UiText created = localised(&Translations::created);
    // With details the name is passed on even when empty. Without them the name is the main text,
    // and the created text takes its place when the name is empty.
    if (!details.isEmpty())
        CFlashBarExtension::showCSuccessBarRich(view, details, created, tovrik_ui::UiText(name));
    else
        CFlashBarExtension::showCSuccessBar(view, name.isEmpty() ? created : tovrik_ui::UiText(name), {}, {}, created);
}

// The steps are defined in reverse: the chain starts at the last statement, which passes the check
// to `checked`, which in turn passes the creation result to `reported`.
QFuture<ItemCreationSubmitOutcome> submitItemCreation(foundation::ProviderContainer &container, ItemCreationSubmitHost host)
{
    using tovrik_ui::CFlashBarExtension;
    foundation::ProviderContainer *c = &container;
    // Once the form is closed the items are created and reported also when the form has gone:
    // each step waits on the container's lifetime, never past it.
    const auto reported = [c, host](const ItemsCreation &created) {
        // Asked for at reporting time, since the form has been closed by then. Without a view the
        // function leaves before any reset or sound, for a failure as well as a success.
        QWidget *view = host.feedbackView ? host.feedbackView() : nullptr;
        if (!view)
            return created.succeeded() ? ItemCreationSubmitOutcome::createdUnseen : ItemCreationSubmitOutcome::failed;
        const TranslationsPtr t = c->read(translationsProvider);
        // Returns before the resets below, so the form state stays as it is after a failure.
        if (!created.succeeded()) {
            tovrik_ui::showFailure(view, tovrik_ui::FailurePresenter::wrap(created.error));
            playCreationFeedback(*c, false);
            return ItemCreationSubmitOutcome::failed;
        }
        // A success that made no items counts as created, but leaves the form as it is and gives
        // no sound or bar.
        if (created.items.isEmpty())
            return ItemCreationSubmitOutcome::created;
        // Resetting before the draft is used below is fine because `created` holds its own copy of
        // the state.
        c->notifier(itemCreationStateProvider).reset();
        c->notifier(createItemsScrollOffsetProvider).reset();
        playCreationFeedback(*c, true);
        const ItemDraft &draft = created.state.itemDraft;
        const QString name = draft.name.value_or(QString());
        const QFuture<QList<tovrik_ui::CFlashBarDetail>> details =
            buildCreationFlashBarDetails(*c, created.pieces, draft.locationId, *t, created.state.tagIds, draft.typeId);
        // Waits on the view instead of the container, because the bar needs that widget. The
        // outcome below is returned without waiting for the label names, so the bar can appear
        // after the submission has been answered.
        foundation::onSettled(details, view, [view, name](const QList<tovrik_ui::CFlashBarDetail> &shown) {
            // After the frame that closed the form.
            QTimer::singleShot(0, view, [view, name, shown] { showCreatedBar(view, shown, name); });
        });
        return ItemCreationSubmitOutcome::created;
    };
    const auto checked = [c, host, reported](const ItemCreationCheck &check) -> QFuture<ItemCreationSubmitOutcome> {
        // The form pointer is a QPointer and turns null when the widget is destroyed, which can
        // happen while the check is waiting.
        if (!host.form)
            return QtFuture::makeReadyFuture(ItemCreationSubmitOutcome::stopped);
        if (!check.canCreate) {
            for (const QString &error : check.errors)
                CFlashBarExtension::showCErrorBar(host.form, error);
            c->notifier(formStateProvider).markSubmitted();
            return QtFuture::makeReadyFuture(ItemCreationSubmitOutcome::rejected);
        }
        // Copied before the form closes and carried through the delay, so the items are made from
        // exactly the state that was checked, whatever happens to the form's providers meanwhile.
        const ItemCreationState state = check.state;
        if (host.close)
            host.close();
        const QFuture<void> waited = c->read(timersProvider)->delay(kCreateDelay, c->lifetime());
        const QFuture<ItemsCreation> created =
            foundation::onSettled(waited, c->lifetime(), [c, state] { return createItemsFromCreationState(*c, state); }).unwrap();
        // A failed creation arrives here as an ordinary value, so `reported` is reached in that
        // case too.
        return foundation::onSettled(created, c->lifetime(), reported);
    };
    return foundation::onSettled(checkItemCreation(container), c->lifetime(), checked).unwrap();
}

} // namespace tovrik
