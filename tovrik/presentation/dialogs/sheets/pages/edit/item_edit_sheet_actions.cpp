/*
 * Carries out the actions of the item edit sheet: it opens a page or dialog for a new value and
 * writes the confirmed value through the item facade. An action first reads the shown item for its
 * preset values and stops if there is none, except history and printing, which need just the id.
 * Confirmed changes go through queueWrite, which waits for the item's earlier writes and reads it
 * afresh, so a change is applied to the stored item and not to the one on screen. runWrite then
 * reports a failure and tells the action whether to go back, stay or close the sheet.
 */
#include "tovrik/presentation/dialogs/sheets/pages/printing/item_printing_sheet_page.h"
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_actions.h"

#include "tovrik/presentation/dialogs/sheets/pages/history/item_chanelog_sheet_page.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/drafts/item_draft.h"
#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/dialogs/sheets/pages/generic/select_item_instances_type_style_page.h"
#include "tovrik/presentation/dialogs/sheets/utils/item_write_queue.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/facades/item_facade.h"
#include "tovrik/presentation/facades/item_facade_provider.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/pages/not_built/not_built_navigation.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/first_value.h"
#include "foundation/futures.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

// The item as the register holds it now: the first value of a new watch.
QFuture<std::optional<ItemWithLabels>> readItem(Container &container, const QString &id)
{
    return foundation::firstValue(container.read(watchItemWithLabelsProvider)->call(id));
}

// A finished future for writes that have nothing to do, so the queue can move on to the next one.
QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

// Queues a write of the item `id`: `write` runs once the earlier writes of the item have
// finished, with the item read afresh then (not when the view has gone or the item is gone).
void queueWrite(QWidget *view, const QString &id, std::function<QFuture<void>(const ItemWithLabels &current)> write)
{
    // The container is held as a plain pointer, so the callbacks below test the view before they
    // use it. The widget guard is what makes a write that waited behind others stop quietly after
    // the sheet has closed.
    Container *container = &ProviderScope::of(view);
    const QPointer<QWidget> guard(view);
    container->read(itemWriteQueueProvider)->enqueue(id, [container, guard, id, write]() -> QFuture<void> {
        if (!guard)
            return done();
        // The view is tested again after the read, since it may have closed meanwhile. The
        // continuation returns a future itself; unwrap flattens the two, so the queued entry
        // finishes with the write and not when the write merely starts. The next write of the item
        // therefore reads its result.
        return readItem(*container, id)
            .then(foundation::mainThreadContext(),
                  [guard, write](const std::optional<ItemWithLabels> &current) -> QFuture<void> {
                      if (!guard || !current)
                          return done();
                      return write(*current);
                  })
            .unwrap();
    });
}

// Runs a facade task and folds its result on the main thread: a failure is reported with
// `failureText`; `then` learns whether it succeeded, while the view is there.
template <typename T>
QFuture<void> runWrite(const foundation::TaskEither<RepositoryErrorPtr, T> &task, const QPointer<QWidget> &view, const UiText &failureText,
                       const std::function<void(bool)> &then)
{
    // The continuation runs on the main thread because it touches widgets. The future returned
    // here finishes after that continuation, so `then` has run before the queue goes on.
    return task.run().then(foundation::mainThreadContext(), [view, failureText, then](const foundation::Either<RepositoryErrorPtr, T> &result) {
        // If the view is gone the write itself still stands; just the report and the follow-up are
        // dropped.
        if (!view)
            return;
        if (result.isLeft())
            SheetFeedback::reportFailure(view, result.left(), failureText);
        // Called for failures too, with false, and after the failure has been reported. An empty
        // `then` is allowed.
        if (then)
            then(result.isRight());
    });
}

TextTable textsOf(QWidget *view)
{
    const AppTheme *theme = AppTheme::find(view);
    return theme ? theme->texts() : TextTable();
}

ItemValuePagesPtr pages(QWidget *view)
{
    return ProviderScope::of(view).read(itemValuePagesProvider);
}

// The text is chosen when it is resolved, with the translations of that moment; here just the
// label type is stored.
UiText labelFailureText(LabelType type)
{
    return localised([type](const Translations &t) { return LabelTypeTranslations::labelTypeUpdateFailed(t, type); });
}

} // namespace

// The colour scheme is kept by address and must outlive this object and its copies, which the
// callbacks below hold.
ItemEditSheetActions::ItemEditSheetActions(QWidget *view, QString itemId, std::function<void()> onClose, const CustomColorScheme &colorScheme)
    : m_view(view), m_itemId(std::move(itemId)), m_onClose(std::move(onClose)), m_colorScheme(&colorScheme)
{
}

// The item as the page's watch has it, for guards and preset values; writes read it again in
// queueWrite.
std::optional<ItemWithLabels> ItemEditSheetActions::shown() const
{
    if (!m_view)
        return std::nullopt;
    const auto value = ProviderScope::of(m_view).read(watchItemWithLabelsCallProvider(m_itemId));
    // The value is an optional inside an optional: no value yet, or no such item. value_or
    // flattens them, so an error, a missing value and a missing item all give nullopt and callers
    // stop for all three.
    return value.hasError() ? std::nullopt : value.valueOrNull().value_or(std::nullopt);
}

void ItemEditSheetActions::backToPage() const
{
    if (!m_view)
        return;
    if (PagedModalSheet *sheet = PagedModalSheet::of(m_view))
        sheet->removeAbove(QString::fromLatin1(ItemEditSheetPage::pageId));
}

// Does nothing without a view or a sheet. `make` runs at once, while this call holds the pages
// object, so a confirm callback that runs later must not keep the reference it was given.
void ItemEditSheetActions::push(const MakePage &make) const
{
    PagedModalSheet *sheet = m_view ? PagedModalSheet::of(m_view) : nullptr;
    if (!sheet)
        return;
    const auto page = make(*pages(m_view), {*m_colorScheme, true, m_onClose, textsOf(m_view)});
    sheet->pushPage(page->build(ProviderScope::of(m_view)));
}

// A follow-up for update: a successful write returns to the item's page, a failed one leaves the
// value page open so the user can try again.
std::function<void(bool)> ItemEditSheetActions::backOnSuccess() const
{
    // A copy is captured, not `this`, since the result arrives later and this object may no longer
    // exist. The other actions do the same for their callbacks.
    const ItemEditSheetActions self = *this;
    return [self](bool written) {
        if (written)
            self.backToPage();
    };
}

// Queues a change of the item's own fields. `change` gets the freshly read item, so waiting edits
// do not undo each other: with a rename from Box to Crate queued before a count change from 3 to
// 5, the second reads Crate with 3 and writes Crate with 5. Built from the shown item, it would
// write Box back.
void ItemEditSheetActions::update(Change change, bool playCongrats, bool vibrate, const UiText &failureText,
                                  std::function<void(bool)> then) const
{
    if (!m_view)
        return;
    Container *container = &ProviderScope::of(m_view);
    const QPointer<QWidget> view = m_view;
    queueWrite(m_view, m_itemId, [container, view, change, playCongrats, vibrate, failureText, then](const ItemWithLabels &current) {
        const std::optional<Item> next = change(current.item);
        // A change may decline by returning nullopt. Nothing is written then and `then` is not
        // called, so the open page stays.
        if (!next)
            return done();
        const auto facade = container->read(itemFacadeProvider);
        // The facade gets the new item and the one it was made from, both based on the same fresh
        // read.
        return runWrite(facade->updateItem(*next, current.item, playCongrats, vibrate), view, failureText, then);
    });
}

// Tags are a list that may hold several ids, while location and type are one optional id on the
// item. The preset ids, the multiple choice flag and the way of writing all follow from that
// difference.
void ItemEditSheetActions::selectLabels(LabelType type) const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    QStringList current;
    if (type == LabelType::tag) {
        for (const Label &tag : item->tags)
            current.append(tag.id);
    } else if (const std::optional<QString> id = type == LabelType::location ? item->item.locationId : item->item.typeId) {
        current.append(*id);
    }
    const ItemEditSheetActions self = *this;
    auto onConfirm = [self, type](const QStringList &chosen) {
        // Ignores the outcome, unlike backOnSuccess: the label page closes after a failure as
        // well, and the failure is reported on the view.
        const auto back = [self](bool) { self.backToPage(); };
        if (type == LabelType::tag) {
            if (!self.m_view)
                return;
            Container *container = &ProviderScope::of(self.m_view);
            const QPointer<QWidget> view = self.m_view;
            // Tags are held beside the item and not in it, so they cannot go through update. They
            // use the same queue, which keeps them in order with the item's other writes.
            queueWrite(self.m_view, self.m_itemId, [container, view, chosen, back](const ItemWithLabels &written) {
                return runWrite(container->read(itemFacadeProvider)->setTags(written.item.id, chosen), view,
                                labelFailureText(LabelType::tag), back);
            });
            return;
        }
        // Location and type take one id: a choice of [a, b] gives a, and an empty choice gives
        // nullopt as the new id.
        const std::optional<QString> first = chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first());
        self.update(
            [type, first](const Item &i) -> std::optional<Item> {
                // Tags have returned above, so what is not a location here goes to the type id.
                return type == LabelType::location ? i.copyWith({.locationId = first}) : i.copyWith({.typeId = first});
            },
            true, true, labelFailureText(type), back);
    };
    // The preset ids are not put in the request; they go to the page as a separate argument below,
    // hence the empty `selected`.
    const LabelSelectionRequest request{.sheetName = QString::fromLatin1(ItemEditSheetPage::sheetId),
                                        .type = type,
                                        .selected = {},
                                        .multiple = type == LabelType::tag,
                                        .contextName = item->item.name,
                                        .hasNone = current.isEmpty()};
    push([request, current, onConfirm](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        return pages.labels(placement, request, current, onConfirm);
    });
}

// Asks first and queues the delete on confirmation, behind writes still waiting. The name is kept
// from the moment of asking, so a failure names the item the user saw, while the item deleted is
// the one read afresh.
void ItemEditSheetActions::deleteItem() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item || !m_view)
        return;
    const QString name = item->item.name;
    const ItemEditSheetActions self = *this;
    DeleteDialog::show(m_view, localised(&Translations::delete_), name, [self, name] {
        if (!self.m_view)
            return;
        Container *container = &ProviderScope::of(self.m_view);
        const QPointer<QWidget> view = self.m_view;
        const auto onClose = self.m_onClose;
        queueWrite(self.m_view, self.m_itemId, [container, view, name, onClose](const ItemWithLabels &current) {
            return runWrite(container->read(itemFacadeProvider)->deleteItem(current.item), view,
                            localised([name](const Translations &t) { return t.failedToDeleteItem(name); }), [view, onClose](bool deleted) {
                                // The sheet closes after a short wait, and just when the delete
                                // succeeded; after a failure it stays open with the report.
                                if (deleted && onClose)
                                    AnimationClock::current()->singleShot(ItemEditSheetPage::closeAfterDeleteMs, view, onClose);
                            });
        });
    });
}

void ItemEditSheetActions::changeExpirationDate() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    const ItemEditSheetActions self = *this;
    push([self, item](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        // The confirmed date is optional: nullopt stands for a cleared date and is written like
        // any other value.
        return pages.expirationDate(placement, item->item.expirationDate, item->item.name, true, [self](const std::optional<foundation::DateTime> &date) {
            // Clearing the date plays no sound; a failure keeps the date page.
            self.update([date](const Item &i) -> std::optional<Item> { return i.copyWith({.expirationDate = date}); }, date.has_value(), true,
                        localised(&Translations::failedToUpdateExpirationDate), self.backOnSuccess());
        });
    });
}

void ItemEditSheetActions::changeCount() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    const ItemEditSheetActions self = *this;
    // The page starts from the shown count and is given 0 as its minimum.
    const CountRequest request{.title = localised(&Translations::count), .current = item->item.count, .minimum = 0, .showDelta = true};
    push([self, item, request](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        return pages.count(placement, request, item->item.name, localised(&Translations::changeCountFor), [self](qint64 count) {
            // The confirmed count is written as it is, not as a difference. If the page showed 3
            // and an earlier queued write made it 4, confirming 5 stores 5 and not 6.
            self.update([count](const Item &i) -> std::optional<Item> { return i.copyWith({.count = count}); }, true, true,
                        localised(&Translations::failedToUpdateItemCount), self.backOnSuccess());
        });
    });
}

// Shared by rename and changeDescription. `change` runs when the write's turn comes, not on
// confirm, and may return nullopt to refuse the text, which leaves the text page open.
void ItemEditSheetActions::editText(const TextEditRequest &request, std::function<std::optional<Item>(const Item &, const QString &)> change,
                                    const UiText &failureText) const
{
    const ItemEditSheetActions self = *this;
    push([self, request, change, failureText](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        return pages.text(placement, request, [self, change, failureText](const QString &newText) {
            // An empty text writes nothing and leaves the text page open.
            if (newText.isEmpty())
                return;
            self.update([change, newText](const Item &i) { return change(i, newText); }, false, false, failureText, self.backOnSuccess());
        });
    });
}

void ItemEditSheetActions::rename() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    // The stored name is offered as it is; the new one must follow the rules of item names.
    const TextEditRequest request{.title = localised(&Translations::changeName),
                                  .fieldLabel = localised(&Translations::newName),
                                  .hint = localised(&Translations::enterNewName),
                                  .initialValue = item->item.name,
                                  .confirmText = localised(&Translations::rename),
                                  .multiline = false,
                                  .contextName = item->item.name,
                                  .contextPrefix = localised(&Translations::changeNameFor)};
    // The rule check below needs the view just to show its message, so it holds a weak pointer to
    // it.
    const QPointer<QWidget> view = m_view;
    editText(
        request,
        [view](const Item &i, const QString &newText) -> std::optional<Item> {
            // A throwaway draft is filled so that the draft's own name rule decides here too. A
            // refused name shows its message and returns nullopt, so nothing is written.
            ItemDraft draft;
            draft.name = newText;
            if (const ValidationErrorPtr invalid = draft.nameError()) {
                if (view)
                    CFlashBarExtension::showCErrorBar(view, localised([invalid](const Translations &t) { return invalid->message(t); }));
                return std::nullopt;
            }
            // Outer spaces are dropped after the check: " Box " is stored as "Box".
            return i.copyWith({.name = newText.trimmed()});
        },
        localised(&Translations::failedToUpdateName));
}

void ItemEditSheetActions::changeDescription() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item)
        return;
    // An item without a description starts the field empty.
    const TextEditRequest request{.title = localised(&Translations::changeDescription),
                                  .fieldLabel = localised(&Translations::newDescription),
                                  .hint = localised(&Translations::enterNewDescription),
                                  .initialValue = item->item.description.value_or(QString()),
                                  .confirmText = localised(&Translations::changeDescription),
                                  .multiline = true,
                                  .contextName = item->item.name,
                                  .contextPrefix = localised(&Translations::editDescriptionFor)};
    editText(
        request, [](const Item &i, const QString &text) -> std::optional<Item> { return i.copyWith({.description = std::optional(text)}); },
        localised(&Translations::failedToUpdateDescription));
}

void ItemEditSheetActions::changeInstances() const
{
    const std::optional<ItemWithLabels> item = shown();
    PagedModalSheet *sheet = m_view ? PagedModalSheet::of(m_view) : nullptr;
    if (!item || !sheet)
        return;
    const ItemEditSheetActions self = *this;
    // Built directly and not through push, because this page is not one of ItemValuePages. The
    // page object lives until the end of this function; the sheet gets what build returns.
    const SelectItemInstancesTypeStylePage page(
        *m_colorScheme, true, m_onClose, item->item.instancesType, item->item.name,
        localised(&Translations::changeInstancesFor).resolve(textsOf(m_view)), [self](ItemInstancesType type) {
            // Back to this page whatever the outcome: a failure is reported on the page.
            self.update([type](const Item &i) -> std::optional<Item> { return i.copyWith({.instancesType = type}); }, true, true,
                        localised(&Translations::failedToUpdateInstancesType), [self](bool) { self.backToPage(); });
        });
    sheet->pushPage(page.build(ProviderScope::of(m_view)));
}

void ItemEditSheetActions::duplicate() const
{
    const std::optional<ItemWithLabels> item = shown();
    if (!item || !m_view)
        return;
    // Filling the form may take a while, so the callback tests the view again before it opens
    // anything.
    const ItemEditSheetActions self = *this;
    // The form is filled from the item first; on wide windows it is pushed onto this sheet and
    // comes back to this page when it closes, on narrow ones the sheet closes for its screen.
    create_items_navigation::duplicate(m_view, item->item.id, [self] {
        if (self.m_view)
            create_items_navigation::openFromSheet(self.m_view, [self] { self.backToPage(); }, self.m_onClose);
    });
}

// The item's history is pushed onto this sheet; its back button comes back here.
void ItemEditSheetActions::showHistory() const
{
    // Needs the id alone, so it works even while the item has not loaded.
    if (!m_view)
        return;
    if (PagedModalSheet *sheet = PagedModalSheet::of(m_view))
        sheet->pushPage(ItemChanelogSheetPage(*m_colorScheme, true, m_onClose, m_itemId).build(ProviderScope::of(m_view)));
}

void ItemEditSheetActions::print() const
{
    if (!m_view)
        return;
    // Prints this one item: a single pair of its id and 1.
    if (PagedModalSheet *sheet = PagedModalSheet::of(m_view))
        sheet->pushPage(ItemPrintingSheetPage(*m_colorScheme, true, m_onClose, {{m_itemId, 1}}).build(ProviderScope::of(m_view)));
}

} // namespace tovrik
