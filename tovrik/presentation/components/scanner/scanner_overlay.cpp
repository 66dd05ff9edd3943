/*
 * Stacks a curtain over a bottom-aligned column of optional page content and camera buttons, and
 * shows it whenever scanning is off. The curtain lies outside the column's layout, so its size and
 * stacking order are kept up by hand here. A separate helper builds the row of equally wide page
 * buttons.
 */
#include "tovrik/presentation/components/scanner/scanner_overlay.h"

#include "tovrik/presentation/components/scanner/scanner_controls.h"
#include "tovrik/presentation/components/scanner/scanner_style.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

namespace {

class Curtain : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), scannerStyle.curtain); }
};

} // namespace

ScannerOverlay::ScannerOverlay(scanner::ScannerController *controller, QWidget *aboveControls, QWidget *parent)
    : QWidget(parent)
{
    Column{stretch(), aboveControls ? aligned(aboveControls, Qt::AlignHCenter) : LayoutItem(nullptr), new ScannerControls(controller)}
        .margins(16)
        .spacing(16)
        .attachTo(this);
    m_curtain = new Curtain(this);
    m_curtain->setObjectName(QStringLiteral("scannerCurtain"));
    // Hidden until setScanning(false) is called.
    m_curtain->hide();
}

void ScannerOverlay::setScanning(bool scanning)
{
    m_curtain->setVisible(!scanning);
    // Keeps the curtain above the camera buttons, which get no taps while it covers them.
    m_curtain->raise();
}

bool ScannerOverlay::isCurtainShown() const
{
    // Unlike isVisible(), this answers correctly even while the overlay itself is not on screen.
    return !m_curtain->isHidden();
}

void ScannerOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_curtain->setGeometry(rect());
}

} // namespace tovrik

namespace tovrik {

QWidget *scannerButtonRow(const QList<QWidget *> &buttons)
{
    QList<LayoutItem> row;
    for (QWidget *button : buttons) {
        // Ignoring the width hints stops a longer caption from claiming more than its equal share;
        // the vertical policy stays as it was.
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        row.append(grow(button));
    }
    return Row(row).spacing(16).widget();
}

} // namespace tovrik
