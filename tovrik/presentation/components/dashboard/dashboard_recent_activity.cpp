#include "tovrik/presentation/components/dashboard/dashboard_recent_activity.h"

#include "tovrik/presentation/components/history/simple_change_list.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_item_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_label_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/inputs/c_label.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

DashboardRecentActivity::DashboardRecentActivity(QWidget *parent) : QWidget(parent)
{
    const QPointer<QWidget> self(this);
    const auto history = [self](OrganizationHistoryOpening opening) {
        if (self)
            OrganizationHistorySheetAction(self, std::move(opening)).show();
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CLabel(localised(&Translations::recentActivity),
                                 {.leadingIcon = IconData{0xE1A0}, .actionLabel = localised(&Translations::all),
                                  .onAction = [history] { history({}); }}));
    column->addSpacing(16);
    SimpleChangeListCallbacks callbacks{
        .onItemTap = [self](const QString &itemId) { if (self) EditItemSheetAction(self, itemId).show(); },
        .onDeletedItemTap = [history](const QString &itemId) { history({.itemId = itemId}); },
        .onLabelTap = [self](const QString &labelId, LabelType type) { if (self) EditLabelSheetAction(self, labelId, type).show(); },
        .onDeletedLabelTap = [history](const QString &) { history({}); },
        .onPrintingTap = [history](const ChangelogWithRelatedData &) { history({.modificationType = ChangelogModificationType::printing}); },
    };
    m_list = new SimpleChangeList(std::move(callbacks), 250);
    column->addWidget(m_list);
    column->addStretch();
}

} // namespace tovrik
