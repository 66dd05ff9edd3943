/*
 * Covers the context's window with a dimmed modal layer that takes focus and input until its owner
 * calls close(). Construction remembers the focused widget, starts following the window through an
 * event filter, and fades the layer in. Until a positive total is reported, a child spinner turns
 * in the middle of the card; setProgress() then hides it, and paintEvent() draws a ring and a
 * count instead. place() keeps the layer and the spinner aligned with the window.
 */
#include "tovrik_ui/components/feedback/c_blocking_progress_overlay.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/feedback/window_layer.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace tovrik_ui {

namespace {
// ARGB: alpha 0x8A is 138 of 255, so the black dims the window by about 54%.
constexpr QRgb barrier = 0x8A000000;
constexpr int cardRadius = 20;
// With progress the ring moves up to make room for the count below it.
constexpr int ringTopWithText = 20;
// The ring spans 20 to 68 in the card, so the text starts 10 below it and ends at 98 of 112.
constexpr int textTop = 78, textHeight = 20;
} // namespace

CBlockingProgressOverlay *CBlockingProgressOverlay::show(QWidget *context)
{
    return new CBlockingProgressOverlay(context->window());
}

CBlockingProgressOverlay::CBlockingProgressOverlay(QWidget *window)
    : KitWidget(window), m_spinner(new CLoadingIndicator(CLoadingIndicatorSize::large, std::nullopt, this)),
      m_fade(fadeMs, curves::easeOutCubic, this)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("progress"));
    // Must be read before setFocus() below, or the overlay would remember itself.
    m_previousFocus = QApplication::focusWidget();
    window->installEventFilter(this);
    connect(&m_fade, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    place();
    // Qualified because the static show(QWidget *) hides the inherited one.
    QWidget::show();
    raise();
    setFocus(Qt::OtherFocusReason);
    m_fade.start();
}

void CBlockingProgressOverlay::setProgress(int done, int total)
{
    // The total is bounded first so that the clamp below has a valid range: 12 of 10 becomes 10 of
    // 10, and 3 of -1 becomes 0 of 0, which brings the spinner back.
    m_total = std::max(0, total);
    m_done = std::clamp(done, 0, m_total);
    m_spinner->setVisible(!hasProgress());
    place();
    update();
}

qreal CBlockingProgressOverlay::fraction() const { return hasProgress() ? qreal(m_done) / m_total : 0; }

QString CBlockingProgressOverlay::progressText() const
{
    return hasProgress() ? QStringLiteral("%1 / %2").arg(m_done).arg(m_total) : QString();
}

QRect CBlockingProgressOverlay::cardRect() const
{
    return QRect((width() - cardSize) / 2, (height() - cardSize) / 2, cardSize, cardSize);
}

void CBlockingProgressOverlay::close()
{
    if (m_closed)
        return;
    m_closed = true;
    window_layer::leave(this);
    // The QPointer is null if that widget was destroyed while the overlay was up.
    if (m_previousFocus)
        m_previousFocus->setFocus(Qt::OtherFocusReason);
}

void CBlockingProgressOverlay::place()
{
    if (QWidget *window = parentWidget())
        setGeometry(window->rect());
    const QRect card = cardRect();
    m_spinner->setGeometry(card.left() + (cardSize - ringSize) / 2, card.top() + (cardSize - ringSize) / 2, ringSize, ringSize);
}

bool CBlockingProgressOverlay::eventFilter(QObject *watched, QEvent *event)
{
    window_layer::followWindow(this, watched, event, [this] { return !m_closed; }, [this] { place(); });
    return KitWidget::eventFilter(watched, event);
}

bool CBlockingProgressOverlay::event(QEvent *event)
{
    // Nothing reaches the window below: no press, wheel, key or shortcut.
    return window_layer::takeInput(event) || KitWidget::event(event);
}

// Refusing the move keeps Tab from carrying the focus to a widget under the overlay.
bool CBlockingProgressOverlay::focusNextPrevChild(bool) { return false; }

void CBlockingProgressOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_fade.value());
    // fromRgba() keeps the alpha; QColor built directly from a QRgb would be opaque.
    painter.fillRect(rect(), QColor::fromRgba(barrier));
    const CustomColorScheme &s = scheme();
    const QRectF card = cardRect();
    BoxPainter::paintBox(painter, card, CornerRadii::all(cardRadius), s.surfaceElevated);
    if (!hasProgress())
        return;
    // The ring: the track, then the share done clockwise from the top.
    const qreal inset = ringStroke / 2;
    // A pen is centred on its path, so half the stroke is taken off each side: a circle 44 across
    // fills the 48 box.
    const QRectF ring = QRectF(card.center().x() - ringSize / 2.0, card.top() + ringTopWithText, ringSize, ringSize)
                            .adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(CustomColorScheme::tint20(s.primary), ringStroke));
    painter.drawEllipse(ring);
    painter.setPen(QPen(s.primary, ringStroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree anticlockwise from three o'clock, so 90 * 16 is the top and
    // a negative span runs clockwise. 12 of 40 gives -1728, which is 108 degrees.
    painter.drawArc(ring, 90 * 16, -qRound(fraction() * 360 * 16));
    m_text.setText(progressText(), s.textStyles.bold14Primary());
    m_text.paintLine(painter, QRectF(card.left(), card.top() + textTop, card.width(), textHeight), Qt::AlignCenter);
}

} // namespace tovrik_ui
