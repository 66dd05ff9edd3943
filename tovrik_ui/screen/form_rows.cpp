#include "tovrik_ui/screen/form_rows.h"

#include "tovrik_ui/layout/box.h"
#include "tovrik_ui/utils/text_span_view.h"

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
    QList<LayoutItem> items;
    for (const FormRow &row : rows) {
        if (row.label.isUnset())
            items << row.field;
        else
            items << Column{labelLine(row), row.field}.spacing(12);
    }
    return Column(items).spacing(spacing).widget(parent);
}

} // namespace tovrik_ui
