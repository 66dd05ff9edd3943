/*
 * Turns each control of the item details into a sheet, and the sheet's answer into a write. An
 * action checks that the widget and the item are there, opens its sheet, and returns; the answer
 * arrives later on the main thread, where whenConfirmed() drops cancelled sheets and vanished
 * widgets. Most answers then go through update(), which applies the change to the newest item,
 * while tags and deletion have writes of their own. All writes end in write(), which handles
 * failures in one place. Since everything after the sheet is asynchronous, each continuation holds
 * a copy of the actions object and checks its state again.
 */
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_actions.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/facades/item_facade.h"
#include "tovrik/presentation/facades/item_facade_provider.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/detail_panel/item_sheet_openers.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/clock.h"
#include "foundation/futures.h"
#include "foundation/logging/log_error.h"
#include "foundation/logging/logger.h"
#include "foundation/task.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Folds a write's result: a failure is logged (the failure text as message) and shown in an
// error flash bar with the error's localised title while the view is there; success needs
// nothing more (the facade gave its feedback).
template <typename T>
void handleError(const foundation::Either<RepositoryErrorPtr, T> &result, const foundation::LoggerPtr &logger, const UiText &failureText,
                 const QPointer<QWidget> &context, const TextTable &texts)
{
    if (result.isRight())
        return;
    const RepositoryErrorPtr error = result.left();
    // Logged before the widget is checked, so a failure leaves a trace even when the panel has
    // closed in the meantime.
    logger->handle(foundation::LogError(foundation::LogErrorKind::exception, error->toString()), {}, failureText.resolve(texts));
    // The title is a function of the translations that captures the error by value, so it does not
    // depend on this function's locals.
    if (context)
        CFlashBarExtension::showCErrorBar(context, localised([error](const Translations &t) { return error->errorMessage(t).title(); }));
}

// Runs a write and folds its result on the main thread.
template <typename T>
void write(const foundation::TaskEither<RepositoryErrorPtr, T> &task, QWidget *context, const UiText &failureText,
           std::function<void()> onSuccess = {})
{
    // The logger and the texts are fetched before the task runs, while the widget surely exists;
    // the continuation may run after it has gone and could not look them up then.
    const foundation::LoggerPtr logger = ProviderScope::of(context).read(loggerProvider);
    const TextTable texts = AppTheme::find(context)->texts();
    // Becomes null when the widget is deleted, which handleError() reads as "do not show a bar".
    const QPointer<QWidget> guard(context);
    task.run().then(foundation::mainThreadContext(), [logger, failureText, guard, texts, onSuccess](const foundation::Either<RepositoryErrorPtr, T> &result) {
        handleError(result, logger, failureText, guard, texts);
        // Runs even if the widget has gone by now, so a callback passed here must not rely on it.
        if (result.isRight() && onSuccess)
            onSuccess();
    });
}

std::shared_ptr<const ItemFacade> facade(QWidget *context)
{
    // Looked up for each action and not kept, so the call needs a live context; callers check it
    // first.
    return ProviderScope::of(context).read(itemFacadeProvider);
}

ItemSheetOpenersPtr openers(QWidget *context)
{
    return ProviderScope::of(context).read(itemSheetOpenersProvider);
}

std::optional<QString> labelIdOf(const ItemWithLabels &item, LabelType type)
{
    // Each type other than location falls to typeId, so a tag must not be passed here;
    // selectLabels() handles tags before it calls this.
    return type == LabelType::location ? item.item.locationId : item.item.typeId;
}

UiText labelFailureText(LabelType type)
{
    // Captures only the type; the wording is picked when the text is resolved against a
    // translation table.
    return localised([type](const Translations &t) { return LabelTypeTranslations::labelTypeUpdateFailed(t, type); });
}

} // namespace

// The latest item is shared, not copied: its owner keeps updating it, and each copy of this object
// sees the new value.
DetailPanelItemActions::DetailPanelItemActions(QWidget *context, std::shared_ptr<const LatestItem> latest)
    : m_context(context), m_latest(std::move(latest))
{
}

// Reads the item at the time of the write, not at the time the sheet opened. If the sheet opened
// on "Box" with count 5, the item was renamed to "Crate" meanwhile and 8 is confirmed, the write
// holds "Crate" with count 8.
void DetailPanelItemActions::update(const std::function<Item(const Item &)> &change, const UiText &failureText) const
{
    if (!m_context || !m_latest->value)
        return;
    // A copy, because the facade takes both the changed item and the one it replaces.
    const Item current = m_latest->value->item;
    write(facade(m_context)->updateItem(change(current), current, true, true), m_context, failureText);
}

// Starts a sheet from the item shown now and, when it confirms, runs `apply` with its value once
// the panel is still there.
template <typename T, typename Apply>
static void whenConfirmed(QFuture<std::optional<T>> sheet, const QPointer<QWidget> &context, Apply apply)
{
    // An empty value means the sheet was left without a choice. The continuation owns copies of
    // the pointer and of `apply`, as the caller has returned long before it runs.
    sheet.then(foundation::mainThreadContext(), [context, apply](const std::optional<T> &value) {
        if (value && context)
            apply(*value);
    });
}

void DetailPanelItemActions::selectLabels(LabelType type) const
{
    if (!m_context || !m_latest->value)
        return;
    // Used only to fill the request; the continuation reads the latest item again, since this
    // reference may be outdated by then.
    const ItemWithLabels &shown = *m_latest->value;
    LabelSelectionRequest request{.sheetName = QStringLiteral("label_selection_sheet"),
                                  .type = type,
                                  .selected = {},
                                  .multiple = type == LabelType::tag,
                                  .contextName = shown.item.name,
                                  .hasNone = true};
    // Preselects what the item has now, and marks "none" exactly when that is nothing: tags a and
    // b give {a, b} with hasNone false, an untagged item gives an empty set with hasNone true.
    if (type == LabelType::tag) {
        for (const Label &tag : shown.tags)
            request.selected.insert(tag.id);
        request.hasNone = shown.tags.isEmpty();
    } else {
        if (const auto id = labelIdOf(shown, type))
            request.selected.insert(*id);
        request.hasNone = request.selected.isEmpty();
    }
    // The actions object may be gone when the sheet returns, so the lambda keeps a copy. The copy
    // shares the latest item and the guarded widget pointer, so it still sees their current state.
    const DetailPanelItemActions self = *this;
    whenConfirmed(openers(m_context)->selectLabels(m_context, request), m_context, [self, type](const QStringList &chosen) {
        // whenConfirmed() checks the widget only; the item itself can have disappeared while the
        // sheet was open.
        if (!self.m_latest->value)
            return;
        // Tags are not a field of Item, so they cannot go through update(); the whole chosen list
        // is handed over with the item's id.
        if (type == LabelType::tag) {
            write(facade(self.m_context)->setTags(self.m_latest->value->item.id, chosen), self.m_context, labelFailureText(type));
            return;
        }
        // Location and type take a single label: the first chosen id, or nullopt when the list
        // came back empty.
        const std::optional<QString> first = chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first());
        self.update([type, first](const Item &item) {
            return type == LabelType::location ? item.copyWith({.locationId = first}) : item.copyWith({.typeId = first});
        }, labelFailureText(type));
    });
}

void DetailPanelItemActions::deleteItem() const
{
    if (!m_context || !m_latest->value)
        return;
    // Copied up front for the failure text, which may be resolved after the latest item has
    // changed or gone.
    const QString name = m_latest->value->item.name;
    const DetailPanelItemActions self = *this;
    openers(m_context)->confirmDelete(m_context, localised(&Translations::delete_), name).then(foundation::mainThreadContext(), [self, name](bool confirmed) {
        // The dialog answers with a plain bool, so whenConfirmed() does not fit and its widget
        // check is repeated here along with the item check.
        if (!confirmed || !self.m_context || !self.m_latest->value)
            return;
        // Looked up now because the success callback may run after the widget has gone, when its
        // scope can no longer be found through it.
        foundation::ProviderContainer *container = &ProviderScope::of(self.m_context);
        write(facade(self.m_context)->deleteItem(self.m_latest->value->item), self.m_context,
              localised([name](const Translations &t) { return t.failedToDeleteItem(name); }),
              [container] { container->notifier(selectedItemProvider).clear(); });
    });
}

void DetailPanelItemActions::changeExpirationDate() const
{
    if (!m_context || !m_latest->value)
        return;
    // An item without an expiration date starts the picker at the current time.
    const foundation::DateTime start = m_latest->value->item.expirationDate.value_or(foundation::Clock::system()->now());
    const DetailPanelItemActions self = *this;
    whenConfirmed(openers(m_context)->selectDate(m_context, start), m_context, [self](const foundation::DateTime &date) {
        self.update([date](const Item &item) { return item.copyWith({.expirationDate = std::optional(date)}); },
                    localised(&Translations::failedToUpdateExpirationDate));
    });
}

void DetailPanelItemActions::changeCount() const
{
    if (!m_context || !m_latest->value)
        return;
    // The confirmed number replaces the count and is not added to it: with 5 shown and 8
    // confirmed, the item is written with 8.
    const CountRequest request{.title = localised(&Translations::count), .current = m_latest->value->item.count, .minimum = 0, .showDelta = true};
    const DetailPanelItemActions self = *this;
    whenConfirmed(openers(m_context)->selectCount(m_context, request), m_context, [self](qint64 count) {
        self.update([count](const Item &item) { return item.copyWith({.count = count}); }, localised(&Translations::failedToUpdateItemCount));
    });
}

// Uses m_context without a check, so callers must have made sure that it is there.
void DetailPanelItemActions::editText(const TextEditRequest &request, const std::function<Item(const Item &, const QString &)> &change,
                                      const UiText &failureText) const
{
    const DetailPanelItemActions self = *this;
    whenConfirmed(openers(m_context)->editText(m_context, request), m_context, [self, change, failureText](const QString &text) {
        // Only a text of length zero is dropped; one made of spaces counts as a change. As a
        // result, a description can be replaced here but not emptied.
        if (!text.isEmpty())
            self.update([change, text](const Item &i) { return change(i, text); }, failureText);
    });
}

void DetailPanelItemActions::rename() const
{
    if (!m_context || !m_latest->value)
        return;
    // Serves only to fill the request; the change below is given the item as it is when the sheet
    // returns.
    const Item &item = m_latest->value->item;
    const TextEditRequest request{.title = localised(&Translations::changeName),
                                  .fieldLabel = localised(&Translations::newName),
                                  .hint = localised(&Translations::enterNewName),
                                  .initialValue = item.name,
                                  .confirmText = localised(&Translations::rename),
                                  .multiline = false,
                                  .contextName = item.name,
                                  .contextPrefix = localised(&Translations::changeNameFor)};
    editText(request, [](const Item &i, const QString &name) { return i.copyWith({.name = name}); }, localised(&Translations::failedToUpdateName));
}

void DetailPanelItemActions::changeDescription() const
{
    if (!m_context || !m_latest->value)
        return;
    const Item &item = m_latest->value->item;
    // An item without a description opens the sheet with an empty field.
    const TextEditRequest request{.title = localised(&Translations::changeDescription),
                                  .fieldLabel = localised(&Translations::newDescription),
                                  .hint = localised(&Translations::enterNewDescription),
                                  .initialValue = item.description.value_or(QString()),
                                  .confirmText = localised(&Translations::changeDescription),
                                  .multiline = true,
                                  .contextName = item.name,
                                  .contextPrefix = localised(&Translations::editDescriptionFor)};
    editText(request, [](const Item &i, const QString &description) { return i.copyWith({.description = std::optional(description)}); },
             localised(&Translations::failedToUpdateDescription));
}

void DetailPanelItemActions::changeInstancesType() const
{
    if (!m_context || !m_latest->value)
        return;
    const DetailPanelItemActions self = *this;
    // The current type is passed as the starting choice; the confirmed one is written through
    // update() even if it is the same.
    whenConfirmed(openers(m_context)->selectInstancesType(m_context, m_latest->value->item.instancesType), m_context,
                  [self](ItemInstancesType type) {
                      self.update([type](const Item &i) { return i.copyWith({.instancesType = type}); },
                                  localised(&Translations::failedToUpdateInstancesType));
                  });
}

void DetailPanelItemActions::duplicate() const
{
    // Hands over only the id and expects no answer, so there is no continuation and nothing is
    // written from here.
    if (m_context && m_latest->value)
        openers(m_context)->duplicateItem(m_context, m_latest->value->item.id);
}

void DetailPanelItemActions::showHistory() const
{
    if (m_context && m_latest->value)
        openers(m_context)->showItemHistory(m_context, m_latest->value->item.id);
}

void DetailPanelItemActions::print() const
{
    // The list holds a single entry, for the item shown now.
    if (m_context && m_latest->value)
        openers(m_context)->printItems(m_context, {{m_latest->value->item.id, 1}});
}

} // namespace tovrik
