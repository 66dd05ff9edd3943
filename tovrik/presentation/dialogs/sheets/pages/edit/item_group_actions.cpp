/*
 * Carries out label changes, printing and deletion for a whole group of items. A label change
 * pushes a selection page whose confirmation starts one bulk write; a delete asks in a dialog
 * first and then makes one bulk call. Results come back asynchronously, so the callbacks hold
 * copies of the items and names, a guarded pointer to the view and a plain pointer to the
 * container, whose lifetime limits them. Success feedback needs only the container, while error
 * bars and page changes need the view. Label changes and deletes end by running the caller's
 * finishing step, whatever the outcome.
 */
#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/items/bulk_delete_items.h"
#include "tovrik/application/use_cases/items/bulk_update_items.h"
#include "tovrik/application/use_cases/labels/bulk_set_item_tags.h"
#include "tovrik/domain/feedback/audio_clip.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/printing/sheet/item_printing_sheet_page.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/text/string_extension.h"
#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/on_settled.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

void playSuccess(Container &container)
{
    container.read(hapticsFacadeProvider)->success();
    container.read(audioFacadeProvider)->play(AudioClip::confirmation);
}

// Logs a failed write with `failureText` (in the view's language) as its message and vibrates.
void logFailure(QWidget *view, const RepositoryErrorPtr &error, const UiText &failureText)
{
    // Needs a live view, as the provider scope is looked up through it; the callers test their
    // guarded pointer first.
    SheetFeedback::logWriteFailure(view, error, failureText);
    ProviderScope::of(view).read(hapticsFacadeProvider)->error();
}

const char *labelTypeName(LabelType type)
{
    // The switch has no default; the tag case leaves it and shares the return below, so the
    // function returns a value on every path.
    switch (type) {
    case LabelType::location: return "location";
    case LabelType::type: return "type";
    case LabelType::tag: break;
    }
    return "tag";
}

UiText labelFailureText(LabelType type, const QStringList &names)
{
    // The names are joined now and captured by value, because the text is only put together when a
    // translation is supplied: "A" and "B" become "A, B" in the message.
    const QString joined = names.join(QStringLiteral(", "));
    return localised([type, joined](const Translations &t) { return t.failedToUpdateLabelForItem(QLatin1String(labelTypeName(type)), joined); });
}

// One bulk update: the location or type of every item replaced by `value` (items that carry it
// already are written unchanged). The outcome's feedback plays also once the page has gone; the
// container's lifetime bounds it.
QFuture<void> applyBulkLabelUpdate(QWidget *view, LabelType type, const QList<Item> &items, const std::optional<QString> &value,
                                   const QStringList &names)
{
    // Taken while the view surely exists: the result may arrive after the view has gone, when the
    // scope could no longer be looked up through it. The lifetime passed to onSettled is what
    // keeps this plain pointer valid inside the callback.
    Container *container = &ProviderScope::of(view);
    QList<ItemUpdatePair> pairs;
    // Each pair holds the changed copy first and the item as it was second; swapping them would
    // hand over the old state as the new one.
    for (const Item &item : items)
        pairs.append({type == LabelType::location ? item.copyWith({.locationId = value}) : item.copyWith({.typeId = value}), item});
    const QPointer<QWidget> guard(view);
    return foundation::onSettled(
        container->read(bulkUpdateItemsProvider)->call(pairs).run(), container->lifetime(),
        [container, guard, type, names](const foundation::Either<RepositoryErrorPtr, QList<Item>> &result) {
            if (result.isRight()) {
                playSuccess(*container);
                return;
            }
            // The failure path works through the view and ends here without it; the success path
            // above needs only the container.
            if (!guard)
                return;
            logFailure(guard, result.left(), labelFailureText(type, names));
            // The error is copied into the text's lambda, since `result` is only a reference to
            // the callback's argument.
            SheetFeedback::showErrorBar(guard, localised([error = result.left()](const Translations &t) { return error->errorMessage(t).title(); }));
        });
}

// One bulk call giving every item exactly the chosen tags (its feedback as above).
QFuture<void> applyBulkTagUpdate(QWidget *view, const QList<Item> &items, const QStringList &tagIds, const QStringList &names)
{
    Container *container = &ProviderScope::of(view);
    QStringList ids;
    for (const Item &item : items)
        ids.append(item.id);
    const QPointer<QWidget> guard(view);
    return foundation::onSettled(
        container->read(bulkSetItemTagsProvider)->call(ids, tagIds).run(), container->lifetime(),
        [container, guard, names](const foundation::Either<RepositoryErrorPtr, BulkSetTagsResult> &result) {
            // A right result is not yet a full success, as single items can fail within it. With 3
            // succeeded and 2 failed the call is right, but the error vibration and the batch
            // message (3, 2) follow instead of the confirmation.
            if (result.isRight() && result.right().failed == 0) {
                playSuccess(*container);
                return;
            }
            if (result.isRight()) {
                container->read(hapticsFacadeProvider)->error();
                if (guard)
                    SheetFeedback::showBatchFailure(guard, result.right().succeeded, result.right().failed);
                return;
            }
            // From here on the call as a whole failed, so there are no counts to show, only the
            // error itself.
            if (!guard)
                return;
            logFailure(guard, result.left(), labelFailureText(LabelType::tag, names));
            SheetFeedback::showErrorBar(guard, localised([error = result.left()](const Translations &t) { return error->errorMessage(t).title(); }));
        });
}

} // namespace

// The colour scheme is kept as a pointer, so it must outlive this object and its copies. The items
// are a snapshot: later changes to them do not reach it.
ItemGroupActions::ItemGroupActions(QWidget *view, QList<Item> items, std::function<void()> onClose, std::function<void()> onFinished,
                                   const CustomColorScheme &colorScheme)
    : m_view(view), m_items(std::move(items)), m_onClose(std::move(onClose)), m_onFinished(std::move(onFinished)), m_colorScheme(&colorScheme)
{
}

QStringList ItemGroupActions::names() const
{
    QStringList names;
    for (const Item &item : m_items)
        names.append(item.name);
    return names;
}

void ItemGroupActions::selectLabels(LabelType type) const
{
    if (!m_view || m_items.isEmpty())
        return;
    // Local copies for the lambdas below, which run after this method has returned and must not
    // reach back into `this`.
    const QPointer<QWidget> view = m_view;
    const QList<Item> items = m_items;
    const QStringList listed = names();
    const auto onFinished = m_onFinished;
    // Whatever the outcome: back to the group page, then the caller's step.
    const auto finish = [view, onFinished] {
        // Taking off everything above the group page also removes the label page pushed here.
        // Without a view or a sheet this step is skipped, but the caller's step still runs.
        if (view)
            if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                sheet->removeAbove(QString::fromLatin1(ItemGroupActionsSheetPage::pageId));
        if (onFinished)
            onFinished();
    };
    // One bulk write per confirmation, none while one runs or after it (the page is leaving).
    auto write = [view, type, items, listed](const QStringList &chosen) -> QFuture<bool> {
        // With the view gone there is no scope to write through; the ready false reports that no
        // write was started.
        if (!view)
            return QtFuture::makeReadyFuture(false);
        // Tags pass on the whole choice. A location or type takes only the first entry: {"a"}
        // gives "a", and an empty choice gives nullopt.
        QFuture<void> written = type == LabelType::tag
                                    ? applyBulkTagUpdate(view, items, chosen, listed)
                                    : applyBulkLabelUpdate(view, type, items, chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first()),
                                                           listed);
        // The continuation takes the future itself and not its result, so it also runs when the
        // write ended with an exception.
        return written.then(QtFuture::Launch::Sync, [](const QFuture<void> &) { return true; }); // failed too: the page leaves
    };
    const auto onConfirm = confirmingOnce<QStringList>(write, finish);
    const LabelSelectionRequest request{.sheetName = QString::fromLatin1(ItemGroupActionsSheetPage::sheetId),
                                        .type = type,
                                        .selected = {},
                                        .multiple = type == LabelType::tag,
                                        .contextName = {},
                                        .hasNone = false};
    // The builder given to push captures `page` by reference, which relies on push running it
    // before this method returns.
    auto page = ProviderScope::of(m_view).read(itemValuePagesProvider)->labels({*m_colorScheme, true, m_onClose, AppTheme::find(m_view)->texts()}, request, {}, onConfirm, listed);
    SheetFrame::push(m_view, [&page](const SheetOpening &opening) { return page->build(opening.container); });
}

void ItemGroupActions::print() const
{
    if (!m_view)
        return;
    QList<QPair<QString, int>> items;
    // One entry per listed item: two items give {id1, 1} and {id2, 1}. Printing changes no item,
    // and the finishing step is not passed on.
    for (const Item &item : m_items)
        items.append({item.id, 1});
    SheetFrame::push(m_view, [this, &items](const SheetOpening &opening) {
        return ItemPrintingSheetPage(*m_colorScheme, true, m_onClose, items).build(opening.container);
    });
}

void ItemGroupActions::deleteAll() const
{
    if (!m_view || m_items.isEmpty())
        return;
    const QPointer<QWidget> view = m_view;
    const QList<Item> items = m_items;
    const QStringList listed = names();
    const auto onFinished = m_onFinished;
    // The dialog answers later, so its callback owns copies of all it needs. If the view has gone
    // by then, nothing is deleted and the finishing step does not run.
    DeleteDialog::show(m_view, localised(&Translations::delete_), StringListExtension::joinWithMore(listed), [view, items, listed, onFinished] {
        if (!view)
            return;
        Container *container = &ProviderScope::of(view);
        foundation::onSettled(
            container->read(bulkDeleteItemsProvider)->call(items).run(), container->lifetime(),
            [container, view, items, listed, onFinished](const foundation::Either<RepositoryErrorPtr, int> &result) {
                if (result.isRight()) {
                    playSuccess(*container);
                } else if (view) {
                    const QString joined = listed.join(QStringLiteral(", "));
                    logFailure(view, result.left(), localised([joined](const Translations &t) { return t.failedToDeleteItem(joined); }));
                    // A left result carries no counts, so the whole group is reported as failed:
                    // for 3 items the message gets 0 and 3.
                    SheetFeedback::showBatchFailure(view, 0, static_cast<int>(items.size()));
                }
                // Runs after success and failure alike. The page is popped before the caller's
                // step, which runs even when the view has gone.
                if (view)
                    if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                        sheet->popPage();
                if (onFinished)
                    onFinished();
            });
    });
}

} // namespace tovrik
