/*
 * Shows the buttons for printing labels or making a PDF and keeps them in step with the print
 * settings, the printer and a running PDF action. The ConsumerView calls build() again when a
 * watched value changes; m_running is not a provider value, so runningCell() stores it and asks
 * for the rebuild itself. The PDF callbacks receive that function and must call it with an action
 * at the start and with none at the end, or the buttons stay without action.
 */
#include "tovrik/presentation/printing/sheet/printing_action_bar.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/printing_printer_status.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_animated_text.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The two settings that decide which buttons appear. Selecting just these, compared by value,
// keeps other changes in the print settings from rebuilding the bar.
struct ShownActions {
    PrintMode mode;
    PrinterType printer;
    bool operator==(const ShownActions &) const = default;
};

// The animated text that stands in for a button's label while its work runs.
void showWorking(CButton *button, const UiText &text, const TextStyle &style)
{
    // The label is emptied so that the animated text in the leading place is the only wording.
    button->setLabel(QString());
    button->setLeading(new CAnimatedText(text, CAnimatedTextType::wavy, style));
}

} // namespace

PrintingActionBar::PrintingActionBar(PdfAction onPreview, PdfAction onSave, std::function<void()> onPrint, QWidget *parent)
    : QWidget(parent), m_onPreview(std::move(onPreview)), m_onSave(std::move(onSave)), m_onPrint(std::move(onPrint))
{
    setObjectName(QStringLiteral("printingActionBar"));
    m_content = new ConsumerView([this](ViewRef &ref) {
        const ShownActions shown = ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return ShownActions{s.printMode, s.printerType}; }));
        const PrintingPrinterStatus printer = watchPrintingPrinterStatus(ref);
        return build(shown.mode, shown.printer, printer.connected, printer.printing);
    });
    Column{m_content}.margins(16, 12, 16, 16).attachTo(this);
}

PrintingActionBar::RunningAction PrintingActionBar::runningCell()
{
    // The returned function may outlive the bar while a PDF is being made, so it holds a guarded
    // pointer and does nothing once the bar is gone.
    return [self = QPointer<PrintingActionBar>(this)](std::optional<GeneratingAction> action) {
        if (!self)
            return;
        self->m_running = action;
        self->m_content->rebuild();
    };
}

QWidget *PrintingActionBar::build(PrintMode mode, PrinterType printer, bool connected, bool printing)
{
    // Both conditions are needed: label mode with another printer type gets the PDF buttons, and
    // so does any other mode.
    if (mode == PrintMode::labels && printer == PrinterType::niimbot) {
        // With a connected printer that is already printing, `enabled` is false: the button takes
        // the disabled look, gets no handler and shows the animated text.
        const bool enabled = connected && !printing;
        auto *print = new CButton(enabled ? CButtonType::primary : CButtonType::primaryDisabled, CButtonSize::large,
                                  localised(&Translations::printToNiimbot));
        print->setObjectName(QStringLiteral("printToNiimbot"));
        print->setFullWidth(true);
        if (enabled)
            print->setOnPressed(m_onPrint);
        if (printing)
            showWorking(print, localised(&Translations::printing),
                        CButton::resolve(AppTheme::of(this), CButtonType::primaryDisabled, CButtonSize::large, false).label);
        return print;
    }

    auto *preview = new CButton(CButtonType::secondary, CButtonSize::medium, localised(&Translations::showPreview));
    preview->setObjectName(QStringLiteral("showPreview"));
    auto *save = new CButton(CButtonType::primary, CButtonSize::medium, localised(&Translations::saveToDevice));
    save->setObjectName(QStringLiteral("saveToDevice"));
    if (m_running) {
        // Both stay as they look, without action; the running one says so.
        preview->setOnPressed([] {});
        save->setOnPressed([] {});
        CButton *busy = *m_running == GeneratingAction::preview ? preview : save;
        const CButtonType type = busy == preview ? CButtonType::secondary : CButtonType::primary;
        // The text takes the style of the button it sits in, secondary for the preview and primary
        // for saving.
        showWorking(busy, localised(&Translations::generating), CButton::resolve(AppTheme::of(this), type, CButtonSize::medium, true).label);
    } else {
        preview->setOnPressed([this] { m_onPreview(runningCell()); });
        save->setOnPressed([this] { m_onSave(runningCell()); });
    }
    return Row{grow(preview), grow(save)}.spacing(12).widget();
}

} // namespace tovrik
