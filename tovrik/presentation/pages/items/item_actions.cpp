/*
 * Runs the actions a view offers on one item. An action that changes a value reads the item its
 * watch delivered last, opens a sheet or dialog and hands it a callback. The confirmed value waits
 * in the item's write queue; when its turn comes the item is read again, the new version is built
 * from that reading and a facade task stores it. An ItemWriteOutcome carries the result back as a
 * future, which decides whether the sheet leaves or, for a deletion, whether afterDelete runs. The
 * view can be destroyed between these steps, so callbacks hold it through a QPointer and test it.
 */
#include "tovrik/presentation/pages/items/item_actions.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"
#include "tovrik/domain/drafts/item_draft.h"
#include "tovrik/presentation/dialogs/sheets/utils/item_write_queue.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/facades/item_facade.h"
#include "tovrik/presentation/facades/item_facade_provider.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/first_value.h"
#include "foundation/on_settled.h"

#include <QPromise>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

// An answer settled once; a promise never settled answers nothing (its future is cancelled).
class ItemWriteOutcome {
public:
    // Started at construction, so the future can be handed to a sheet while the write still waits
    // in the queue.
    ItemWriteOutcome() { m_promise.start(); }
    QFuture<bool> future() { return m_promise.future(); }
    void settle(bool written)
    {
        // The first answer stands; a finished promise takes no further result.
        if (m_settled)
            return;
        // Set before finish(), which runs the Sync continuations at once: the sheet may close
        // inside that call. The result has to be added before finish() too, or the future would
        // end without one.
        m_settled = true;
        m_promise.addResult(written);
        m_promise.finish();
    }

private:
    QPromise<bool> m_promise;
    bool m_settled = false;
};

// An answer known at once, for the cases that queue no write; false keeps the sheet open.
QFuture<bool> answered(bool value)
{
    return QtFuture::makeReadyFuture(value);
}

// Queues a write of the item `id`: `write` runs once the earlier writes of the item have finished,
// with the item read afresh then; `outcome` answers false when there is nothing to write to.
void queueItemWrite(QWidget *context, const QString &id, std::shared_ptr<ItemWriteOutcome> outcome,
                    std::function<QFuture<void>(const ItemWithLabels &current)> write)
{
    // The container is looked up now, while the view exists, because the queued step may run after
    // the view has gone. Callers test `context` before they come here.
    Container *container = &ProviderScope::of(context);
    const QPointer<QWidget> guard(context);
    // The future this step returns lasts until its write has finished, and that is what holds back
    // the item's next write.
    container->read(itemWriteQueueProvider)->enqueue(id, [container, guard, id, outcome, write]() -> QFuture<void> {
        // The view may have gone while earlier writes ran. This write is then dropped, and the
        // ready future lets the queue go on.
        if (!guard) {
            outcome->settle(false);
            return QtFuture::makeReadyFuture();
        }
        // Reading only now picks up what the earlier writes stored. A new name queued behind a new
        // count is applied to the item that already has that count, so the old count is not
        // written back.
        const QFuture<std::optional<ItemWithLabels>> reading = foundation::firstValue(container->read(watchItemWithLabelsProvider)->call(id));
        // The callback returns a future of its own, giving a future inside a future; unwrap()
        // joins them, so the queue waits for the write and not just for the reading.
        return foundation::onSettled(reading, container->lifetime(), [guard, outcome, write](const std::optional<ItemWithLabels> &current) -> QFuture<void> {
            // Tested again because the reading takes time: the view may have closed or the item
            // been deleted meanwhile.
            if (!guard || !current) {
                outcome->settle(false);
                return QtFuture::makeReadyFuture();
            }
            // From here on `write` has to settle `outcome` itself; this function answers only for
            // the cases above.
            return write(*current);
        }).unwrap();
    });
}

// Runs a facade task; a failure is reported with `failureText`; `outcome` learns whether it
// succeeded, also once the view has gone (not past the container).
template <typename T>
QFuture<void> runItemWrite(Container &container, const foundation::TaskEither<RepositoryErrorPtr, T> &task, const QPointer<QWidget> &context,
                           const UiText &failureText, std::shared_ptr<ItemWriteOutcome> outcome)
{
    return foundation::onSettled(task.run(), container.lifetime(), [context, failureText, outcome](const foundation::Either<RepositoryErrorPtr, T> &result) {
        // A left result carries the error. It is reported before the outcome is settled, because
        // settling runs the sheet's continuation at once and sheets behind leaveAnyway() close
        // even after a failure.
        if (result.isLeft() && context)
            SheetFeedback::reportWriteFailure(context, result.left(), failureText);
        outcome->settle(result.isRight() && context);
    });
}

UiText labelFailureText(LabelType type)
{
    // Captures only the type; the wording is taken from whichever translations are passed in when
    // the text is resolved.
    return localised([type](const Translations &t) { return LabelTypeTranslations::labelTypeUpdateFailed(t, type); });
}

// Answers true once `written` has settled, whatever it answered.
QFuture<bool> leaveAnyway(QFuture<bool> written)
{
    // True and false both let the sheet go. A cancelled `written` does not run this continuation,
    // so the cancellation is passed on and not turned into true.
    return written.then(QtFuture::Launch::Sync, [](bool) { return true; });
}

} // namespace

// The host is held in one shared constant, so the copies of this object captured by callbacks
// share it and can outlive the object they were copied from.
ItemActions::ItemActions(QWidget *context, QString itemId, ItemActionsHost host)
    : m_context(context), m_itemId(std::move(itemId)), m_host(std::make_shared<const ItemActionsHost>(std::move(host)))
{
}

std::optional<ItemWithLabels> ItemActions::shown() const
{
    // A missing view counts as no item, so callers that get an item back also know that the view
    // exists.
    if (!m_context)
        return std::nullopt;
    const auto value = ProviderScope::of(m_context).read(watchItemWithLabelsCallProvider(m_itemId));
    // The value is an optional around an optional item. `value_or(std::nullopt)` turns "nothing
    // delivered yet" and "delivered, but no item" into the same empty result; a watch in error
    // gives it too.
    return value.hasError() ? std::nullopt : value.valueOrNull().value_or(std::nullopt);
}

ItemSheetOpenersPtr ItemActions::openers() const
{
    // Uses the view without testing it: callers come here after shown() gave an item or after
    // their own test of m_context.
    return ProviderScope::of(m_context).read(itemSheetOpenersProvider);
}

QFuture<bool> ItemActions::update(Change change, bool playCongrats, bool vibrate, const UiText &failureText) const
{
    // A sheet can confirm after the view has gone; it then gets false and nothing is queued.
    if (!m_context)
        return answered(false);
    auto outcome = std::make_shared<ItemWriteOutcome>();
    Container *container = &ProviderScope::of(m_context);
    const QPointer<QWidget> context = m_context;
    queueItemWrite(m_context, m_itemId, outcome, [container, context, change, playCongrats, vibrate, failureText, outcome](const ItemWithLabels &current) {
        // `change` works on the item read in this turn, not on the one the sheet was opened with.
        // An empty result, such as a rejected name, answers false without calling the facade.
        const std::optional<Item> next = change(current.item);
        if (!next) {
            outcome->settle(false);
            return QFuture<void>(QtFuture::makeReadyFuture());
        }
        // The facade gets the new version together with the one it was built from, both from the
        // same reading.
        return runItemWrite(*container, container->read(itemFacadeProvider)->updateItem(*next, current.item, playCongrats, vibrate), context, failureText,
                            outcome);
    });
    // Returned while the write is still queued; the answer comes later, from inside the queued
    // step.
    return outcome->future();
}

void ItemActions::selectLabels(LabelType type) const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    QStringList current;
    // Tags give as many ids as the item has, in its order; location and type give one id or none.
    if (type == LabelType::tag) {
        for (const Label &tag : item->tags)
            current.append(tag.id);
    } else if (const std::optional<QString> id = type == LabelType::location ? item->item.locationId : item->item.typeId) {
        current.append(*id);
    }
    const LabelSelectionRequest request{.sheetName = m_host->labelSheetName,
                                        .type = type,
                                        .selected = current,
                                        .multiple = type == LabelType::tag,
                                        .contextName = item->item.name,
                                        .hasNone = current.isEmpty()};
    // The callback holds a copy instead of `this`, because the sheet can stay open longer than the
    // object that opened it.
    const ItemActions self = *this;
    openers()->selectLabels(m_context, request, [self, type](const QStringList &chosen) -> QFuture<bool> {
        if (!self.m_context)
            return answered(false);
        // Tags sit beside the item in ItemWithLabels and not in Item, so they are written with
        // setTags() and the whole chosen list. Location and type are fields of Item and go through
        // update().
        if (type == LabelType::tag) {
            auto outcome = std::make_shared<ItemWriteOutcome>();
            Container *container = &ProviderScope::of(self.m_context);
            const QPointer<QWidget> context = self.m_context;
            queueItemWrite(self.m_context, self.m_itemId, outcome, [container, context, chosen, outcome](const ItemWithLabels &current) {
                return runItemWrite(*container, container->read(itemFacadeProvider)->setTags(current.item.id, chosen), context,
                                    labelFailureText(LabelType::tag), outcome);
            });
            return leaveAnyway(outcome->future());
        }
        // Location and type use the first id only; an empty selection is passed on as no label.
        const std::optional<QString> first = chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first());
        return leaveAnyway(self.update(
            [type, first](const Item &i) -> std::optional<Item> {
                return type == LabelType::location ? i.copyWith({.locationId = first}) : i.copyWith({.typeId = first});
            },
            true, true, labelFailureText(type)));
    });
}

void ItemActions::deleteItem() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item || !m_context)
        return;
    // Kept for both the question and the failure text, so they name the item as it was shown when
    // the action began.
    const QString name = item->item.name;
    const ItemActions self = *this;
    openers()->confirmDelete(m_context, localised(&Translations::delete_), name, [self, name] {
        // The dialog may have stayed open for any length of time, so the view is tested again
        // before it is used.
        if (!self.m_context)
            return;
        auto outcome = std::make_shared<ItemWriteOutcome>();
        Container *container = &ProviderScope::of(self.m_context);
        const QPointer<QWidget> context = self.m_context;
        // The deletion waits behind the item's pending writes and gets the item as they left it.
        queueItemWrite(self.m_context, self.m_itemId, outcome, [container, context, name, outcome](const ItemWithLabels &current) {
            return runItemWrite(*container, container->read(itemFacadeProvider)->deleteItem(current.item), context,
                                localised([name](const Translations &t) { return t.failedToDeleteItem(name); }), outcome);
        });
        // The continuation holds the host through its own shared pointer, so afterDelete does not
        // depend on this object still existing. It runs only after an answer of true, and a host
        // may leave it unset.
        const auto host = self.m_host;
        outcome->future().then(QtFuture::Launch::Sync, [host](bool deleted) {
            if (deleted && host->afterDelete)
                host->afterDelete();
        });
    });
}

void ItemActions::changeExpirationDate() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    const ItemActions self = *this;
    openers()->selectDate(m_context, {.initial = item->item.expirationDate, .contextName = item->item.name},
                                [self](const std::optional<foundation::DateTime> &date) {
                                    // No date clears the stored one. The congratulation follows
                                    // has_value(), so it comes with a date that was set and not
                                    // with a cleared one, while the vibration is asked for in both
                                    // cases.
                                    return self.update([date](const Item &i) -> std::optional<Item> { return i.copyWith({.expirationDate = date}); },
                                                       date.has_value(), true, localised(&Translations::failedToUpdateExpirationDate));
                                });
}

void ItemActions::changeCount() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    const CountRequest request{.title = localised(&Translations::count),
                               .current = item->item.count,
                               .minimum = 0,
                               .showDelta = true,
                               .contextName = item->item.name,
                               .contextPrefix = localised(&Translations::changeCountFor)};
    const ItemActions self = *this;
    openers()->selectCount(m_context, request, [self](qint64 count) {
        // The confirmed number is the new count itself, not a difference. If the sheet opened at 5
        // and the stored count has since become 7, confirming 6 stores 6; the item's other fields
        // keep their latest values.
        return self.update([count](const Item &i) -> std::optional<Item> { return i.copyWith({.count = count}); }, true, true,
                           localised(&Translations::failedToUpdateItemCount));
    });
}

void ItemActions::editText(const TextEditRequest &request, std::function<std::optional<Item>(const Item &, const QString &)> change,
                           const UiText &failureText) const
{
    const ItemActions self = *this;
    openers()->editText(m_context, request, [self, change, failureText](const QString &text) {
        // An empty text writes nothing, and the sheet stays.
        if (text.isEmpty())
            return answered(false);
        // One host flag decides both the congratulation and the vibration. `change` may still
        // refuse the text by returning no item, and the sheet then stays open.
        return self.update([change, text](const Item &i) { return change(i, text); }, self.m_host->confirmTextChanges, self.m_host->confirmTextChanges,
                           failureText);
    });
}

void ItemActions::rename() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    // The stored name is offered as it is; the new one must follow the rules of item names.
    const TextEditRequest request{.title = localised(&Translations::changeName),
                                  .label = localised(&Translations::newName),
                                  .hint = localised(&Translations::enterNewName),
                                  .initialValue = item->item.name,
                                  .confirmButtonText = localised(&Translations::rename),
                                  .isMultiline = false,
                                  .contextItemName = item->item.name,
                                  .subtitlePrefix = localised(&Translations::changeNameFor)};
    // The check below runs in the queue turn, when the view may already be gone, so it gets a
    // guarded pointer.
    const QPointer<QWidget> context = m_context;
    editText(
        request,
        [context](const Item &i, const QString &newText) -> std::optional<Item> {
            // The draft exists only so that nameError() can judge the typed name; it is not
            // stored.
            ItemDraft draft;
            draft.name = newText;
            if (const ValidationErrorPtr invalid = draft.nameError()) {
                if (context)
                    SheetFeedback::showInRootView(context, FailurePresenter::wrap(invalid));
                // No item makes update() answer false: nothing is written and the text sheet stays
                // open for another try.
                return std::nullopt;
            }
            // Blanks around the name are not stored: " Drill " becomes "Drill".
            return i.copyWith({.name = newText.trimmed()});
        },
        localised(&Translations::failedToUpdateName));
}

void ItemActions::changeDescription() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    // An item without a description opens the field empty. Confirming an empty field leaves the
    // stored description as it is, because editText() stops empty texts.
    const TextEditRequest request{.title = localised(&Translations::changeDescription),
                                  .label = localised(&Translations::newDescription),
                                  .hint = localised(&Translations::enterNewDescription),
                                  .initialValue = item->item.description.value_or(QString()),
                                  .confirmButtonText = localised(&Translations::changeDescription),
                                  .isMultiline = true,
                                  .contextItemName = item->item.name,
                                  .subtitlePrefix = localised(&Translations::editDescriptionFor)};
    editText(
        request, [](const Item &i, const QString &text) -> std::optional<Item> { return i.copyWith({.description = std::optional(text)}); },
        localised(&Translations::failedToUpdateDescription));
}

void ItemActions::changeInstancesType() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    const ItemActions self = *this;
    openers()->selectInstancesType(m_context, {.current = item->item.instancesType, .contextName = item->item.name}, [self](ItemInstancesType type) {
        return leaveAnyway(self.update([type](const Item &i) -> std::optional<Item> { return i.copyWith({.instancesType = type}); }, true, true,
                                       localised(&Translations::failedToUpdateInstancesType)));
    });
}

void ItemActions::duplicate() const
{
    // shown() is asked only to make sure there is an item to copy; the form itself gets just the
    // id.
    if (m_context && shown())
        openers()->duplicateItem(m_context, m_itemId);
}

void ItemActions::showHistory() const
{
    // Needs only the id, so it opens even before the watch has delivered the item.
    if (m_context)
        openers()->showItemHistory(m_context, m_itemId);
}

void ItemActions::print() const
{
    if (m_context)
        openers()->printItems(m_context, {{m_itemId, 1}});
}

EditItemSheetBody::Actions ItemActions::bodyActions() const
{
    // Each control holds its own copy, so the body's callbacks stay valid after this object is
    // gone. Once the view itself is gone the actions return without doing anything.
    const ItemActions a = *this;
    return {.onLocation = [a] { a.selectLocation(); },
            .onType = [a] { a.selectType(); },
            .onTags = [a] { a.selectTags(); },
            .onDelete = [a] { a.deleteItem(); },
            .onExpirationDate = [a] { a.changeExpirationDate(); },
            .onCount = [a] { a.changeCount(); },
            .onRename = [a] { a.rename(); },
            .onDescription = [a] { a.changeDescription(); },
            .onInstances = [a] { a.changeInstancesType(); },
            .onDuplicate = [a] { a.duplicate(); },
            .onHistory = [a] { a.showHistory(); },
            .onPrint = [a] { a.print(); }};
}

} // namespace tovrik
