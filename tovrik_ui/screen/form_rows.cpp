#include "tovrik_ui/screen/form_rows.h"

#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik_ui {

namespace {
QWidget *labelLine(const FormRow &row)
{
    const UiText label = row.label;
    const UiText secondary = row.secondaryText;
    const bool withSecondary = !secondary.isUnset();
    auto *line = new TextSpanView([label, secondary, withSecondary](const CustomColorScheme &s) {
        TextSpan span{label, s.textStyles.bold16Primary(), {}};
        if (withSecondary) {
            span.children = {{QStringLiteral(" ("), s.textStyles.regular16Tertiary(), {}},
                             {secondary, s.textStyles.regular16Tertiary(), {}},
                             {QStringLiteral(")"), s.textStyles.regular16Tertiary(), {}}};
        }
        return span;
    }, true);
    line->setObjectName(QStringLiteral("label"));
    return line;
}
} // namespace

QWidget *formRows(const QList<FormRow> &rows, int spacing, QWidget *parent)
{
    auto *form = new QWidget(parent);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (const FormRow &row : rows) {
        if (row.label.isUnset()) {
            if (row.field)
                column->addWidget(row.field);
            continue;
        }
        auto *cell = new QWidget;
        auto *stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(12);
        stack->addWidget(labelLine(row));
        if (row.field)
            stack->addWidget(row.field);
        column->addWidget(cell);
    }
    return form;
}

} // namespace tovrik_ui
