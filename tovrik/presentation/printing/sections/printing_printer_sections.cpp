/*
 * Supplies the printer parts of the print sheet: the choice between PDF and Niimbot, and the
 * Niimbot connection section with a hint beneath it. The two are independent here: the choice only
 * writes the printer type to the printing state, and the caller decides when to place the
 * connection section.
 */
#include "tovrik/presentation/printing/sections/printing_printer_sections.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/niimbot/printing_niimbot_connection_section.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

// The gap belongs to the view itself, so it disappears together with the choice when that is
// hidden.
QWidget *printingPrinterTypeSection(int gapBelow)
{
    return new ConsumerView([gapBelow](ViewRef &ref) -> QWidget * {
        const foundation::AsyncValue<bool> supported = ref.watch(isBluetoothSupportedProvider);
        const PrinterType printer = ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return s.printerType; }));
        // Only a settled `true` shows the choice; loading, an error and a settled `false` give an
        // empty widget. The stored printer type is left as it is.
        if (supported.state() != foundation::AsyncValue<bool>::State::Data || supported.valueOrNull() != true)
            return new QWidget;
        // The names are the same in every language.
        auto *toggle = new CLabelWithMultiToggleButton(localised(&Translations::printerType), {QStringLiteral("PDF"), QStringLiteral("Niimbot")},
                                                       printer == PrinterType::pdf ? 0 : 1, [view = ref.view()](int i) {
                                                           // Position 0 means PDF both here and in the selected
                                                           // index above, so the two have to change together.
                                                           ProviderScope::of(view).notifier(printingFormatStateProvider)
                                                               .updatePrinterType(i == 0 ? PrinterType::pdf : PrinterType::niimbot);
                                                       });
        toggle->setObjectName(QStringLiteral("printerTypeSelector"));
        auto *spaceBelow = new QWidget;
        spaceBelow->setFixedHeight(gapBelow);
        return Column{toggle, spaceBelow}.widget();
    });
}

// `onClose` and `colorScheme` are only handed on to the connection section; the hint takes its
// style from the scheme passed to its own function.
QWidget *printingNiimbotConnection(const std::function<void()> &onClose, const CustomColorScheme &colorScheme)
{
    auto *hint = TextSpanView::plain(localised(&Translations::niimbotBluetoothHint),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
    hint->setObjectName(QStringLiteral("niimbotBluetoothHint"));
    auto *section = new PrintingNiimbotConnectionSection(onClose, colorScheme);
    section->setObjectName(QStringLiteral("printingNiimbotConnection"));
    return Column{section, hint}.spacing(Spacing::medium).widget();
}

} // namespace tovrik
