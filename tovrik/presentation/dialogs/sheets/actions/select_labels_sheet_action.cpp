/*
 * Runs a labels selection sheet and turns its several possible endings into one future. show()
 * creates a shared Result, parks it in m_result just long enough for firstPage() to copy it into
 * the page's callbacks, and chains the sheet's closing to it as a fallback. Since the first
 * completion wins, a callback has to complete the Result before it calls close. Depending on
 * selectionOnly and the number of ids, a confirm returns the ids, also sets the items filter, or
 * pushes a group actions page.
 */
#include "tovrik/presentation/dialogs/sheets/actions/select_labels_sheet_action.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/label_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/utils/label_items_filter.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "foundation/enum_names.h"

#include <QPointer>
#include <QPromise>

namespace tovrik {

using foundation::enumName;

// Completed once, by whichever comes first: a confirmation, a close callback, the sheet closing.
struct SelectLabelsSheetAction::Result {
    QPromise<std::optional<QStringList>> promise;
    bool completed = false;

    void complete(const std::optional<QStringList> &ids)
    {
        // Later calls are dropped: after a confirm with ids, the closing sheet still calls this
        // with no value, and the caller keeps the ids.
        if (completed)
            return;
        completed = true;
        promise.addResult(ids);
        promise.finish();
    }
};

SelectLabelsSheetAction::SelectLabelsSheetAction(QWidget *context, LabelType labelType, QStringList initialIds, bool multiSelect,
                                                 std::optional<QString> contextItemName, bool isCreation,
                                                 std::optional<tovrik_ui::UiText> title, bool selectionOnly)
    : SheetAction(context), m_labelType(labelType), m_initialIds(std::move(initialIds)), m_multiSelect(multiSelect),
      m_contextItemName(std::move(contextItemName)), m_isCreation(isCreation), m_title(std::move(title)), m_selectionOnly(selectionOnly)
{
}

SelectLabelsSheetAction::~SelectLabelsSheetAction() = default;

QFuture<std::optional<QStringList>> SelectLabelsSheetAction::show() const
{
    const auto result = std::make_shared<Result>();
    result->promise.start();
    // firstPage() takes only the opening and finds the result in this field, so it has to be set
    // before SheetAction::show() runs.
    m_result = result;
    // If the view has gone, the base returns a finished future, this continuation runs at once and
    // the caller gets no value.
    SheetAction::show().then(QtFuture::Launch::Sync, [result] { result->complete(std::nullopt); });
    // The callbacks and the continuation hold their own shares by now; a further show() makes a
    // new Result.
    m_result.reset();
    return result->promise.future();
}

std::optional<QString> SelectLabelsSheetAction::openingLine() const
{
    return QStringLiteral("Opening label selection sheet for %1 (initial: %2, multiSelect: %3)")
        .arg(enumName(m_labelType))
        .arg(m_initialIds.size())
        .arg(m_multiSelect ? QStringLiteral("true") : QStringLiteral("false"));
}

tovrik_ui::PagedSheetPage SelectLabelsSheetAction::firstPage(const SheetOpening &opening) const
{
    const std::shared_ptr<Result> result = m_result;
    const LoggingServicePtr logging = opening.container.read(loggingServiceProvider);
    const QPointer<tovrik_ui::PagedModalSheet> sheet = tovrik_ui::PagedModalSheet::of(opening.sheet);
    const std::function<void()> close = opening.close;
    const LabelType type = m_labelType;
    const bool selectionOnly = m_selectionOnly;
    // The callbacks run after firstPage() has returned, so they keep pointers to the container and
    // the scheme, which must outlive the sheet, and not the opening itself.
    foundation::ProviderContainer *container = &opening.container;
    const tovrik_ui::CustomColorScheme *scheme = &opening.colorScheme;

    const auto handleClose = [result, logging, close] {
        logging->info(QStringLiteral("Closed label selection sheet without confirmation"));
        result->complete(std::nullopt);
        close();
    };
    const auto handleConfirm = [=](const SelectedIds &ids) {
        logging->info(QStringLiteral("Confirmed %1 labels from sheet").arg(ids.size()));
        if (!selectionOnly && ids.size() > 1) {
            logging->info(QStringLiteral("Multiple labels selected: %1 labels").arg(ids.size()));
            if (!sheet)
                return;
            // Takes the group page off again and leaves the result pending, so the sheet can still
            // be confirmed or closed.
            const auto finished = [sheet] {
                if (sheet)
                    sheet->popPage();
            };
            const auto closeAll = [result, close] {
                result->complete(std::nullopt);
                close();
            };
            // The builder captures by reference, which holds only while push is running; closeAll
            // and finished capture by value, so the page can keep them.
            SheetFrame::push(sheet, [&](const SheetOpening &) {
                return LabelGroupActionsSheetPage(*scheme, true, closeAll, ids.values(), type, finished).build(*container);
            });
            return;
        }
        // One id "a" sets the filter and returns ["a"]. With no ids both branches are skipped and
        // the result is an empty list, which differs from no value.
        if (!selectionOnly && ids.size() == 1) {
            const QString id = ids.values().first();
            logging->info(QStringLiteral("Single label selected: %1 - filtering items").arg(id));
            container->notifier(itemsFilterProvider).setState(itemsFilterForLabels(type, {id}));
        }
        result->complete(ids.values());
        close();
    };

    LabelSelectionConfig config;
    config.sheetId = QString::fromLatin1(sheetId);
    config.labelType = type;
    config.colorScheme = scheme;
    config.onConfirm = handleConfirm;
    config.onClose = handleClose;
    config.multiSelect = m_multiSelect;
    config.showCreateNew = true;
    config.initialIds = m_initialIds;
    config.title = m_title;
    config.contextItemName = m_contextItemName;
    config.isCreation = m_isCreation;
    return LabelsSelectionSheetPage(config, false).build(opening.container);
}

} // namespace tovrik
