#pragma once

#include "tovrik/presentation/pages/scanning/camera_page.h"

#include <functional>

namespace tovrik {

class AnimatedCountText;
class AnimatedScannedCountChip;

// The scan-to-edit page: every code the camera detects is counted in the scan tally (a code held
// in view counts once in 3 s), while the tally's resolution runs, marking found codes and playing
// its sounds. "Details" opens the scanned-items sheet (the camera ignores codes behind its
// curtain meanwhile); "Cancel" closes the page and keeps the tally.
class EditScanningPage : public CameraPage {
    Q_OBJECT
public:
    explicit EditScanningPage(std::function<void()> close, QWidget *parent = nullptr);

private:
    void showCount(qint64 count);
    void openDetails();

    std::function<void()> m_close;
    qint64 m_count = 0; // codes in the tally
    QPointer<AnimatedScannedCountChip> m_chip;
    QPointer<AnimatedCountText> m_countText;
};

} // namespace tovrik
