#pragma once

#include "tovrik/presentation/pages/scanning/camera_page.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <array>
#include <functional>

namespace tovrik_ui {
class CButton;
}

namespace tovrik {

class AnimatedCountChip;
struct VerificationState;

// The verify page of a verification round: every code the camera detects inside the detection
// window goes to the round, and four chips count the verified, still unverified, unrecognised and
// unspecified codes. Items of the round that have gone from the register are taken out of it,
// with a warning. "Details" opens the round's details (the camera ignores codes behind its
// curtain meanwhile); "Cancel" ends the round and closes the page, and once every item is
// verified "Complete" opens the summary. Leaving the page by going back keeps the round.
class VerifyScanningPage : public CameraPage {
    Q_OBJECT
public:
    // `close` closes the page; `openSummary` shows the round's summary.
    VerifyScanningPage(std::function<void()> close, std::function<void()> openSummary, QWidget *parent = nullptr);

    // Where codes are read in a page of `size`: 80 % of its width and 40 % of its height,
    // centred at half its width and 35 % of its height.
    static QRectF detectionWindow(QSizeF size);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildChips();
    QWidget *buildButtons();
    void showRound(const VerificationState &round);
    void showButtons();
    void openDetails();
    void pressFirst();
    void queueDeleted(const QStringList &codes);
    void handleNextDeleted();

    std::function<void()> m_close;
    std::function<void()> m_openSummary;
    QPointer<QWidget> m_chipBox;
    // Verified, unverified, unrecognised and unspecified: the chips and their counts.
    std::array<QPointer<AnimatedCountChip>, 4> m_chips;
    std::array<qint64, 4> m_counts{};
    bool m_complete = false;
    QPointer<tovrik_ui::CButton> m_first;   // "Cancel", or "Complete" once the round is complete
    QPointer<tovrik_ui::CButton> m_details;
    // Codes of gone items waiting to be taken out of the round, one at a time.
    QStringList m_deleted;
    bool m_handlingDeleted = false;
    bool m_tookOutAny = false;
};

} // namespace tovrik
