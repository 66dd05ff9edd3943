#include "tovrik/presentation/components/scanner/scanner_overlay.h"

#include "tovrik/presentation/components/scanner/scanner_controls.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovrik {

namespace {

class Curtain : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 204)); }
};

} // namespace

ScannerOverlay::ScannerOverlay(scanner::ScannerController *controller, QWidget *aboveControls, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addStretch();
    if (aboveControls)
        column->addWidget(aboveControls, 0, Qt::AlignHCenter);
    column->addWidget(new ScannerControls(controller));
    m_curtain = new Curtain(this);
    m_curtain->setObjectName(QStringLiteral("scannerCurtain"));
    m_curtain->hide();
}

void ScannerOverlay::setScanning(bool scanning)
{
    m_curtain->setVisible(!scanning);
    m_curtain->raise();
}

bool ScannerOverlay::isCurtainShown() const
{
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
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (QWidget *button : buttons) {
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        layout->addWidget(button, 1);
    }
    return row;
}

} // namespace tovrik
