#pragma once

#include <QWidget>

namespace scanner {
class ScannerController;
}

namespace tovrik {

// The overlay every scanning page lays over its camera: the camera buttons at the bottom centre
// (with the page's own content, such as count chips, just above them) and, while the page is not
// scanning, a black curtain at 80 % over all of it.
class ScannerOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ScannerOverlay(scanner::ScannerController *controller, QWidget *aboveControls = nullptr, QWidget *parent = nullptr);

    void setScanning(bool scanning);
    bool isCurtainShown() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_curtain;
};

} // namespace tovrik

namespace tovrik {

// The area below a scanning page's camera: its buttons in a row, each taking an equal share.
QWidget *scannerButtonRow(const QList<QWidget *> &buttons);

} // namespace tovrik
