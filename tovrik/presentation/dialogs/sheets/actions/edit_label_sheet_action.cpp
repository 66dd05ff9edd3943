/*
 * Loads one label and then opens its edit page in a sheet. show() reads the label asynchronously,
 * fills the label draft and stores the label in a copy of the action; the base class's show() then
 * opens the sheet, for which firstPage() uses that stored label. The draft and m_label must
 * therefore both be set before the base call.
 */
#include "tovrik/presentation/dialogs/sheets/actions/edit_label_sheet_action.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_labels.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_sheet_page.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/first_value.h"
#include "foundation/logging/log_error.h"
#include "foundation/on_settled.h"

#include <QPointer>

namespace tovrik {

EditLabelSheetAction::EditLabelSheetAction(QWidget *context, QString labelId, LabelType labelType)
    : SheetAction(context), m_labelId(std::move(labelId)), m_labelType(labelType)
{
}

EditLabelSheetAction::~EditLabelSheetAction() = default;

std::optional<QString> EditLabelSheetAction::closingLine() const
{
    return QStringLiteral("Closed edit label sheet for label ") + m_labelId;
}

QFuture<void> EditLabelSheetAction::show() const
{
    QWidget *view = context();
    if (!view)
        return QtFuture::makeReadyFuture();
    foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(view);
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    logging->info(QStringLiteral("Opening edit label sheet for label ") + m_labelId);
    // Restricted to a single id, so the first label of the result is the one to edit.
    const LabelsFilter filter{.ids = QStringList{m_labelId}, .sortBy = LabelSortField::name, .descending = false, .includeDescendants = false};
    QFuture<QList<Label>> first = foundation::firstValue(container.read(watchLabelsProvider)->call(filter));

    // The action may go before the labels arrive: what opens the sheet is a copy.
    const auto action = std::make_shared<EditLabelSheetAction>(view, m_labelId, m_labelType);
    // The view may be destroyed during the read, so the continuation holds it through a QPointer
    // and tests it before use.
    const QPointer<QWidget> guard(view);
    // A failed read is logged also once the view has gone.
    return foundation::onSettled(first, container.lifetime(), [action, guard, logging](QFuture<QList<Label>> read) -> QFuture<void> {
        QList<Label> labels;
        try {
            labels = read.result();
        } catch (...) {
            // The list stays empty after a failure, so the not-found branch below runs too,
            // logging its warning and opening nothing.
            logging->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("Failed to load label ") + action->m_labelId);
        }
        if (labels.isEmpty()) {
            logging->warning(QStringLiteral("Label not found: ") + action->m_labelId);
            return QtFuture::makeReadyFuture();
        }
        // Checked after the logging above, which does not need the view.
        if (!guard)
            return QtFuture::makeReadyFuture();
        tovrik_ui::ProviderScope::of(guard).notifier(labelDraftProvider).loadFromLabel(labels.first());
        action->m_label = labels.first();
        // The qualified call reaches the base implementation; a plain show() would start the read
        // again. The empty continuation holds the shared copy until the base future finishes.
        return action->SheetAction::show().then(QtFuture::Launch::Sync, [action] {});
    }).unwrap();
}

tovrik_ui::PagedSheetPage EditLabelSheetAction::firstPage(const SheetOpening &opening) const
{
    const LoggingServicePtr logging = opening.container.read(loggingServiceProvider);
    // The update callback captures the logging pointer by value, as it can run after this method
    // has returned.
    return LabelCreateEditSheetPage(
               opening.colorScheme, false, opening.close,
               [logging](const QString &id) { logging->info(QStringLiteral("Updated label %1 from direct edit").arg(id)); }, m_labelType, m_label)
        .build(opening.container);
}

} // namespace tovrik
