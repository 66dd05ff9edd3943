#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"

#include <QPointer>

namespace tovrik_ui {

class CLoadingIndicator;

// A modal layer over the whole window that the user cannot dismiss, for work the screen must wait
// for: it dims the window, takes every press, wheel turn and key (Escape and Tab too), and shows
// a centred card with a circular progress indicator. The indicator turns until progress is
// reported; then its ring fills with the share done and the card shows "done / total" below it.
// Only its owner closes it (close()); the focus returns to where it was.
class CBlockingProgressOverlay : public KitWidget {
    Q_OBJECT
public:
    static constexpr int cardSize = 112;
    static constexpr int ringSize = 48;
    static constexpr qreal ringStroke = 4;
    static constexpr int fadeMs = 150;

    // Shows an overlay over `context`'s window.
    static CBlockingProgressOverlay *show(QWidget *context);

    // `done` of `total` steps are finished (a total of 0 or less shows the turning indicator).
    void setProgress(int done, int total);
    int done() const { return m_done; }
    int total() const { return m_total; }
    bool hasProgress() const { return m_total > 0; }
    // The share done, 0 to 1.
    qreal fraction() const;
    // The text under the indicator ("12 / 40"; empty without progress).
    QString progressText() const;
    // The centred card, in the overlay's coordinates.
    QRect cardRect() const;
    CLoadingIndicator *spinner() const { return m_spinner; }
    // How far the layer has faded in (0 to 1).
    qreal opacity() const { return m_fade.value(); }

    // Removes the overlay (it is deleted later) and gives the focus back.
    void close();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    explicit CBlockingProgressOverlay(QWidget *window);
    void place();

    CLoadingIndicator *m_spinner;
    TimedAnimation m_fade;
    QPointer<QWidget> m_previousFocus;
    TextBlock m_text;
    int m_done = 0;
    int m_total = 0;
    bool m_closed = false;
};

} // namespace tovrik_ui
