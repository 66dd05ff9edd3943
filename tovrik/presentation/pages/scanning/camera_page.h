#pragma once

#include <QFuture>
#include <QPointer>
#include <QWidget>

namespace scanner {
class ScannerController;
}

namespace tovrik {

class ScannerOverlay;
struct ScannerViewOptions;

// What every camera page shares: a scanner controller made with the page and released with it
// (the portrait orientation asked for again), the scanner view filling the page, and the scanning
// flag, on when the page opens: while it is off the page ignores detections and its overlay shows
// the curtain.
class CameraPage : public QWidget {
    Q_OBJECT
public:
    ~CameraPage() override;

    scanner::ScannerController *controller() const { return m_controller; }
    bool isScanning() const { return m_scanning; }

protected:
    explicit CameraPage(QWidget *parent = nullptr);

    // Puts the scanner view made with `options` into the page (once, from the page's constructor).
    void showScanner(ScannerViewOptions options);
    // The overlay of the page's camera, with `aboveControls` above the camera buttons.
    ScannerOverlay *makeOverlay(QWidget *aboveControls = nullptr);
    // Switches scanning off until `closed` (a sheet opened from the page) completes.
    void pauseUntil(QFuture<void> closed);

private:
    void setScanning(bool scanning);

    scanner::ScannerController *m_controller;
    bool m_scanning = true;
    QPointer<ScannerOverlay> m_overlay;
};

} // namespace tovrik
