/*
 * Shows the latest changes under a title row and turns taps on either into sheets. Rows for items
 * and labels that still exist open their edit sheet, while deleted ones, printings and the title's
 * action go to the history sheet through one shared helper. The callbacks hold the target widget
 * weakly, so a tap that arrives after it is destroyed does nothing.
 */
#include "tovrik/presentation/components/dashboard/dashboard_recent_activity.h"

#include "tovrik/presentation/components/history/simple_change_list.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_label_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The QPointer turns null once the widget is destroyed, so the check has to come before the sheet
// is made. An opening of {} leaves its fields at their defaults.
void openRecentHistory(const QPointer<QWidget> &context, OrganizationHistoryOpening opening)
{
    if (context)
        OrganizationHistorySheetAction(context, std::move(opening)).show();
}

} // namespace

SimpleChangeListCallbacks DashboardRecentActivity::rowCallbacks(QWidget *context)
{
    const QPointer<QWidget> self(context);
    // A deleted item passes its id on to the history, but a deleted label's id is dropped and the
    // history opens with the default opening.
    return {
        .onItemTap = [self](const QString &itemId) { if (self) EditItemSheetAction(self, itemId).show(); },
        .onDeletedItemTap = [self](const QString &itemId) { openRecentHistory(self, {.itemId = itemId}); },
        .onLabelTap = [self](const QString &labelId, LabelType type) { if (self) EditLabelSheetAction(self, labelId, type).show(); },
        .onDeletedLabelTap = [self](const QString &) { openRecentHistory(self, {}); },
        .onPrintingTap = [self](const ChangelogWithRelatedData &) { openRecentHistory(self, {.modificationType = ChangelogModificationType::printing}); },
    };
}

DashboardRecentActivity::DashboardRecentActivity(QWidget *parent) : QWidget(parent)
{
    const QPointer<QWidget> self(this);
    auto *title = new CLabel(localised(&Translations::recentActivity),
                             {.leadingIcon = screen_icons::clockCounterClockwise, .actionLabel = localised(&Translations::all),
                              .onAction = [self] { openRecentHistory(self, {}); }});
    title->setObjectName(QStringLiteral("recentActivityTitle"));
    m_list = new SimpleChangeList(rowCallbacks(this), 250);
    Column{title, gap(16), m_list, stretch()}.attachTo(this);
}

} // namespace tovrik
