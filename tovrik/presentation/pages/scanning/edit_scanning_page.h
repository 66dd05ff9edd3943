#pragma once

#include "foundation/providers/provider_subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace scanner {
class ScannerController;
}

namespace tovrik {

class AnimatedCountText;
class AnimatedScannedCountChip;
class ScannerOverlay;
class ScannerView;

// The scan-to-edit page: every code the camera detects is counted in the scan tally (a code held
// in view counts once in 3 s), while the tally's resolution runs, marking found codes and playing
// its sounds. "Details" opens the scanned-items sheet (the camera ignores codes behind its
// curtain meanwhile); "Cancel" closes the page and keeps the tally.
class EditScanningPage : public QWidget {
    Q_OBJECT
public:
    explicit EditScanningPage(std::function<void()> close, QWidget *parent = nullptr);
    // Releases the camera and asks for the portrait orientation again.
    ~EditScanningPage() override;

    scanner::ScannerController *controller() const { return m_controller; }
    bool isScanning() const { return m_scanning; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setScanning(bool scanning);
    void showCount(qint64 count);
    void openDetails();

    std::function<void()> m_close;
    scanner::ScannerController *m_controller;
    ScannerView *m_view;
    bool m_scanning = true;
    qint64 m_count = 0; // codes in the tally
    QPointer<ScannerOverlay> m_overlay;
    QPointer<AnimatedScannedCountChip> m_chip;
    QPointer<AnimatedCountText> m_countText;
    foundation::ProviderSubscription m_tally;
    foundation::ProviderSubscription m_resolution;
};

} // namespace tovrik
