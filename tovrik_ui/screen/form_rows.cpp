/*
 * Lays out form rows as one column, each labelled row being a smaller column of its own.
 */
#include "tovrik_ui/screen/form_rows.h"

#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

QWidget *formRows(const QList<FormRow> &rows, int spacing, QWidget *parent)
{
    QList<LayoutItem> items;
    for (const FormRow &row : rows) {
        // A row without a label also drops its secondary text and action, since these belong to
        // the label line.
        if (row.label.isUnset()) {
            items << row.field;
            continue;
        }
        auto *label = new CLabel(row.label, {.secondaryText = row.secondaryText, .actionLabel = row.actionLabel, .onAction = row.onAction});
        label->setObjectName(QStringLiteral("label"));
        items << Column{label, row.field}.spacing(12);
    }
    return Column(items).spacing(spacing).widget(parent);
}

} // namespace tovrik_ui
