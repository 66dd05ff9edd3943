#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include <QFuture>
#include <QString>

namespace tovrik {

// Opens the label edit page alone in a sheet for the label `labelId` (the dashboard's recent
// activity does this). show() completes once the sheet has closed, or at once when the label no
// longer exists or the caller's view has gone meanwhile (nothing opens then).
class EditLabelSheetAction : public SheetAction {
public:
    EditLabelSheetAction(QWidget *context, QString labelId, LabelType labelType);
    ~EditLabelSheetAction() override;

    QFuture<void> show() const;

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override;
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    QString m_labelId;
    LabelType m_labelType;
    // The label being opened (set by show() while the sheet opens).
    mutable std::optional<Label> m_label;
};

} // namespace tovrik
