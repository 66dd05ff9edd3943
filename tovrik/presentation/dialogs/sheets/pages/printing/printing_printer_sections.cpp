/*
 * Supplies widgets for choosing and connecting a printer: the connection part is a column holding
 * one hint, and the type part is null, so its caller has to accept a missing widget.
 */
#include "tovrik/presentation/dialogs/sheets/pages/printing/printing_printer_sections.h"

#include "tovrik/presentation/components/printing/printing_section_parts.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "tovrik_ui/utils/widget_column.h"

namespace tovrik {

using namespace tovrik_ui;

QWidget *printingPrinterTypeSection() { return nullptr; }

QWidget *printingNiimbotConnection(const std::function<void()> &, const CustomColorScheme &)
{
    auto *hint = TextSpanView::plain(localised(&Translations::niimbotBluetoothHint),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
    hint->setObjectName(QStringLiteral("niimbotBluetoothHint"));
    return columnOf({hint}, 12);
}

} // namespace tovrik
