#pragma once

#include "tovrik/domain/states/printing_enums.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik_ui {
class ConsumerView;
}

namespace tovrik {

// The print page's sticky action bar. Labels to the label printer: one large "Print" button,
// enabled only while a printer is connected and no print runs ("Printing" animates in its place
// while one does). Otherwise "Show preview" and "Save to device": while one of them runs, that
// button shows "Generating..." and neither does anything (both keep their look).
class PrintingActionBar : public QWidget {
    Q_OBJECT
public:
    // Told `preview` or `save` when a PDF action starts and none when it ends.
    using RunningAction = std::function<void(std::optional<GeneratingAction>)>;
    using PdfAction = std::function<void(RunningAction)>;

    PrintingActionBar(PdfAction onPreview, PdfAction onSave, std::function<void()> onPrint, QWidget *parent = nullptr);

    std::optional<GeneratingAction> runningAction() const { return m_running; }
    void setOnPrint(std::function<void()> onPrint) { m_onPrint = std::move(onPrint); }

private:
    RunningAction runningCell();
    QWidget *build(PrintMode mode, PrinterType printer, bool connected, bool printing);

    PdfAction m_onPreview;
    PdfAction m_onSave;
    std::function<void()> m_onPrint;
    std::optional<GeneratingAction> m_running;
    tovrik_ui::ConsumerView *m_content;
};

} // namespace tovrik
