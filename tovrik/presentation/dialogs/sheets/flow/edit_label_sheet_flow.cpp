/*
 * Leads from a kind of labels, through the labels picked, to the page that edits them, with each
 * step started by the callback of the page before it. The steps share no object state: a small
 * Flow value is copied into each callback, so it still holds what it needs after build() has
 * returned. Because the sheet can close between steps, and also while the labels are being read,
 * the modal is checked before each of these pushes.
 */
#include "tovrik/presentation/dialogs/sheets/flow/edit_label_sheet_flow.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_labels.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/label_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/select_label_type_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "foundation/first_value.h"
#include "foundation/logging/log_error.h"
#include "foundation/on_settled.h"

namespace tovrik {

namespace {

// Only `modal` turns null by itself when its object is destroyed. `colorScheme` and `container`
// are borrowed pointers, so both must outlive every callback that holds a copy.
struct Flow {
    QPointer<tovrik_ui::PagedModalSheet> modal;
    std::function<void()> onClose;
    const tovrik_ui::CustomColorScheme *colorScheme;
    foundation::ProviderContainer *container;
};

// The labels picked: the one label's edit page, or the group actions for several.
void openChosen(const Flow &flow, LabelType type, const SelectedIds &chosen)
{
    if (chosen.isEmpty())
        return;
    const LoggingServicePtr logging = flow.container->read(loggingServiceProvider);
    // The ids come from an unordered choice of pages' state, so the order is set here: by name,
    // ascending. Labels below a picked one are left out, so an action reaches only what was
    // picked.
    const LabelsFilter filter{.ids = chosen.values(), .sortBy = LabelSortField::name, .descending = false, .includeDescendants = false};
    const QFuture<QList<Label>> reading = foundation::firstValue(flow.container->read(watchLabelsProvider)->call(filter));
    // A failed read is logged also once the sheet has gone.
    foundation::onSettled(reading, flow.container->lifetime(), [flow, type, chosen, logging](QFuture<QList<Label>> read) {
        // Stays empty when result() rethrows the read's failure, so the empty check below ends
        // that case too and no page is opened.
        QList<Label> labels;
        try {
            labels = read.result();
        } catch (...) {
            logging->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("Failed to load labels"));
        }
        if (!flow.modal)
            return;
        if (labels.isEmpty()) {
            logging->info(QStringLiteral("Label not found for ") + chosen.values().first());
            return;
        }
        // Counts the labels found, not the ids picked: if three ids were picked and one label is
        // found, its edit page opens, not the group actions.
        if (labels.size() == 1) {
            const Label label = labels.first();
            logging->info(QStringLiteral("Selected single label to edit: ") + label.name);
            const auto onSaved = [logging](const QString &id) { logging->info(QStringLiteral("Updated label %1 from selection sheet").arg(id)); };
            SheetFrame::push(flow.modal, [&](const SheetOpening &) {
                return LabelCreateEditSheetPage(*flow.colorScheme, true, flow.onClose, onSaved, type, label).build(*flow.container);
            });
            return;
        }
        logging->info(QStringLiteral("Multiple labels edit: %1 labels").arg(labels.size()));
        QStringList ids;
        for (const Label &label : labels)
            ids.append(label.id);
        // Holds only the weak modal pointer, as a group action may finish after the sheet has
        // closed. It goes back a page and leaves the sheet open.
        const auto finished = [modal = flow.modal] {
            if (modal)
                modal->popPage();
        };
        SheetFrame::push(flow.modal, [&](const SheetOpening &) {
            return LabelGroupActionsSheetPage(*flow.colorScheme, true, flow.onClose, ids, type, finished).build(*flow.container);
        });
    });
}

void openLabels(const Flow &flow, LabelType type)
{
    if (!flow.modal)
        return;
    LabelSelectionConfig config;
    config.sheetId = QStringLiteral("label_selection_sheet");
    config.labelType = type;
    config.colorScheme = flow.colorScheme;
    config.multiSelect = true;
    config.showCreateNew = true;
    config.onClose = flow.onClose;
    // Copies `flow` and `type`, since the confirmation comes long after this function has
    // returned.
    config.onConfirm = [flow, type](const SelectedIds &chosen) { openChosen(flow, type, chosen); };
    SheetFrame::push(flow.modal, [&](const SheetOpening &) { return LabelsSelectionSheetPage(config, true).build(*flow.container); });
}

} // namespace

tovrik_ui::PagedSheetPage EditLabelSheetFlow::build(foundation::ProviderContainer &container) const
{
    const Flow flow{modal(), onClose(), &colorScheme(), &container};
    return SelectLabelTypeSheetPage(colorScheme(), canBack(), onClose(), [flow](LabelType type) { openLabels(flow, type); }).build(container);
}

} // namespace tovrik
