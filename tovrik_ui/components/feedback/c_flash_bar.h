#pragma once

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_block.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <memory>

namespace tovrik_ui {

class CFlashBar;
class CustomColorScheme;

enum class CFlashBarType { info, success, warning, error };
// The accent of a bar of `type`: its stripe and icon.
QColor flashBarAccent(CFlashBarType type, const CustomColorScheme &scheme);

// One label and value chip of a rich success bar.
struct CFlashBarDetail {
    UiText label;
    UiText value;
};

// The dismiss handle of one shown bar: it owns the bar's timer and the pending result that
// completes once the bar has closed (by its timer, its close button or a swipe).
class CFlashBarController : public QObject {
    Q_OBJECT
public:
    CFlashBarController(CFlashBar *bar, qint64 durationMs);
    QFuture<void> result() { return m_promise.future(); }
    bool isTimerActive() const { return m_timer && m_timer->isActive(); }
    bool isClosing() const { return m_closing; }
    // Cancels the timer, runs the exit animation, removes the bar and completes the result.
    void dismiss();
    // Shows the bar `durationMs` from now instead (nothing once it is closing).
    void restart(qint64 durationMs);

private:
    QPointer<CFlashBar> m_bar;
    std::shared_ptr<ClockTimer> m_timer;
    QPromise<void> m_promise;
    bool m_closing = false;
};

// A transient notice at the top of the window: an accent stripe, an optional pulsing icon, an
// optional bold title above the message (or, with details, the message and a wrap of
// "label: value" chips), and a close button. It slides in from the top and can be swiped away
// upwards or sideways. Shown through CFlashBarExtension, never built by screens. It paints its
// slide and fade itself (no graphics effect) and lays its texts out again only when its width,
// scheme or language changes. Bars stay above everything else in their window (a dialog or sheet
// opened after them too), the newest on top.
class CFlashBar : public KitWidget {
    Q_OBJECT
public:
    struct Config {
        UiText content;
        QList<CFlashBarDetail> details;
        UiText title;
        IconData icon;
        CFlashBarType type = CFlashBarType::info;
    };
    // Where a bar sits in a window of `windowWidth`: 16 from the edges; from 600 wide at most 400
    // wide at the top right.
    static QRect placement(int windowWidth, int height);

    CFlashBar(const Config &config, QWidget *window);

    const Config &config() const { return m_config; }
    CFlashBarController *controller() const { return m_controller; }
    void setController(CFlashBarController *controller) { m_controller = controller; }
    bool isRich() const { return !m_config.details.isEmpty(); }
    // Shows `content` as the message instead, laid out and placed again.
    void setContent(const UiText &content);
    // The lines of the title and the message as laid out at the bar's width.
    int lineCount() const;
    // The title and the message as shown now.
    QString titleText() const { return textOf(m_config.title); }
    QString contentText() const { return textOf(m_config.content); }
    // How opaque the bar is drawn now (it fades in and out as it slides).
    qreal opacity() const;
    QRectF closeRect() const;
    // Where the title and the message are drawn, and the message as laid out.
    QRectF titleRect() const;
    QRectF messageRect() const;
    const TextBlock &messageBlock() const;
    // The icon's pulsing opacity now (1 → 0.4 → 1, a second each way).
    qreal iconOpacity() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    void playEntry();
    void playExit(std::function<void()> done);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Geometry;
    const Geometry &layoutFor(qreal width) const;
    void place();
    // Raises the window's bars over what was added or raised there since (soon, once).
    void scheduleRaise();

    Config m_config;
    QPointer<CFlashBarController> m_controller;
    TimedAnimation m_slide;
    // The laid-out bar for one width, scheme and language.
    mutable std::shared_ptr<Geometry> m_geometry;
    quint64 m_sequence; // bars are stacked in the order they were shown
    bool m_raisePending = false;
    bool m_exiting = false;
    qreal m_exitFrom = 1; // how far the bar was shown when its exit began
    std::function<void()> m_exitDone;
    qint64 m_shownAt;
    QPointF m_dragStart;
    QPointF m_drag;
    bool m_dragging = false;
    bool m_pressOnClose = false;
};

} // namespace tovrik_ui
