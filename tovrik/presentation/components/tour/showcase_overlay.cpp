/*
 * Dims the view it covers, leaves a hole around the target and draws a tooltip that grows in,
 * floats and shrinks away. Geometry is computed from the target on each call rather than stored,
 * so painting and hit testing follow a target that moves. Two animations drive the repaints:
 * m_enter serves both entry and exit, with m_leaving telling them apart, and m_float runs in
 * between. The overlay deletes itself, after reporting either done or skipped.
 */
#include "tovrik/presentation/components/tour/showcase_overlay.h"

#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik_ui/animation/cubic_curve.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QPainterPath>

#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The overlay covers the view that carries the application's theme (the whole window in the
// program): it reads its colours and texts from there.
QWidget *coveredView(ThemedShowcase *target)
{
    AppTheme *theme = AppTheme::find(target);
    return theme && theme->root() ? theme->root() : target->window();
}

} // namespace

ShowcaseOverlay::ShowcaseOverlay(ThemedShowcase *target, QString counter, std::function<void()> onDone, std::function<void()> onSkip)
    : KitWidget(coveredView(target)),
      m_target(target),
      m_counter(std::move(counter)),
      m_onDone(std::move(onDone)),
      m_onSkip(std::move(onSkip)),
      m_enter(enterMs, CubicCurve(0.42, 0, 1, 1), this),
      m_float(floatCycleMs, curves::linear, this)
{
    setObjectName(QStringLiteral("showcaseOverlay"));
    QWidget *covered = parentWidget();
    setGeometry(covered->rect());
    // The overlay is in no layout, so it learns of the parent's resizes through this filter.
    covered->installEventFilter(this);
    connect(&m_enter, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_enter, &TimedAnimation::finished, this, [this] {
        // The same signal ends both directions: after the exit it closes the overlay, after the
        // entry it starts the floating.
        if (m_leaving) {
            hide();
            deleteLater();
            // Runs after hide() because the callback may create the next overlay at once;
            // deleteLater() keeps this one alive until the call has returned.
            if (auto done = std::move(m_onDone))
                done();
        } else {
            m_float.start();
        }
    });
    connect(&m_float, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_float, &TimedAnimation::finished, this, [this] {
        // Restarting on each finish makes the cycle repeat until the overlay is leaving.
        if (!m_leaving)
            m_float.start();
    });
    // Wherever the focus is in the window, Escape skips the tour as its skip does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] {
        if (m_leaving || !m_onSkip)
            return;
        // m_enter may still be running. With m_leaving set and m_onDone empty, its finish can no
        // longer advance the tour.
        m_leaving = true;
        m_onDone = nullptr;
        hide();
        deleteLater();
        std::exchange(m_onSkip, nullptr)();
    });
    escape->setContext(Qt::WindowShortcut);
    raise();
    show();
    m_enter.start();
}

bool ShowcaseOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A child added later would be stacked above the overlay, so the overlay is raised again.
    if (watched == parent() && event->type() == QEvent::ChildAdded)
        raise();
    return false;
}

QString ShowcaseOverlay::titleText() const
{
    return QStringLiteral("[") + m_counter + QStringLiteral("] ") + (m_target ? textOf(m_target->title()) : QString());
}

QString ShowcaseOverlay::descriptionText() const
{
    return m_target ? textOf(m_target->description()) : QString();
}

QRectF ShowcaseOverlay::cutOut() const
{
    if (!m_target)
        return {};
    // Both origins are mapped to the window and subtracted, as the overlay need not start at the
    // window's corner. A target at (100, 200) under an overlay at (0, 40) gives (100, 160), and
    // (92, 152) once grown by 8.
    const QPoint topLeft = m_target->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return QRectF(QRect(topLeft, m_target->size())).adjusted(-cutOutGrowth, -cutOutGrowth, cutOutGrowth, cutOutGrowth);
}

QSizeF ShowcaseOverlay::tooltipSize() const
{
    const CustomColorScheme &s = scheme();
    m_title.setText(titleText(), s.textStyles.bold16Primary());
    m_description.setText(descriptionText(), s.textStyles.regular14Secondary());
    // At width 400 the text may take min(320, 368) - 32 = 288; at width 100 the result of 36 is
    // raised to 80.
    const qreal maxText = std::max<qreal>(80, std::min<qreal>(tooltipMaxWidth, width() - 2 * windowMargin) - 2 * tooltipPadding);
    const qreal textWidth = std::min(maxText, std::max(m_title.lineSize().width(), m_description.lineSize().width()));
    const qreal height = m_title.heightForWidth(textWidth) + 4 + m_description.heightForWidth(textWidth);
    // Rounding up keeps the painted text area at least as wide as the width used for wrapping
    // here. The 4 added above is the gap between title and description, which paintEvent()
    // repeats.
    return {std::ceil(textWidth) + 2 * tooltipPadding, std::ceil(height) + 2 * tooltipPadding};
}

QRectF ShowcaseOverlay::tooltipRect() const
{
    const QRectF target = cutOut();
    const QSizeF size = tooltipSize();
    // Below the target where it fits, else above it.
    const bool below = target.bottom() + tooltipGap + size.height() <= height() - windowMargin || target.top() - tooltipGap - size.height() < 0;
    const qreal y = below ? target.bottom() + tooltipGap : target.top() - tooltipGap - size.height();
    // Centred on the target, then kept within the margins. The inner max keeps the upper bound
    // from falling under the lower one, which std::clamp requires, when the tooltip is wider than
    // the space.
    const qreal x = std::clamp(target.center().x() - size.width() / 2, qreal(windowMargin),
                               std::max<qreal>(windowMargin, width() - windowMargin - size.width()));
    return QRectF(QPointF(x, y), size);
}

void ShowcaseOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_target ? m_target->radius() : ThemedShowcase::defaultRadius;
    QPainterPath dim;
    dim.addRect(QRectF(rect()));
    QPainterPath hole;
    hole.addRoundedRect(cutOut(), radius, radius);
    painter.fillPath(dim.subtracted(hole), dimColor);

    // This call also refreshes the texts in m_title and m_description that are painted further
    // down.
    const QRectF tip = tooltipRect();
    const bool below = tip.top() >= cutOut().bottom();
    const qreal phase = m_float.isRunning() ? m_float.progress() : 0;
    // Phases 0, 0.5 and 1 give 0, 7 and 0, so the repeated cycles join without a jump. The drift
    // leads away from the target.
    const qreal drift = floatDistance * (0.5 - 0.5 * std::cos(2 * M_PI * phase));
    const qreal scale = m_enter.value();
    if (scale <= 0)
        return;
    // Grows from the edge nearest the target.
    const QPointF anchor(tip.center().x(), below ? tip.top() : tip.bottom());
    painter.translate(0, below ? drift : -drift);
    painter.translate(anchor);
    painter.scale(scale, scale);
    painter.translate(-anchor);
    const CustomColorScheme &s = scheme();
    BoxPainter::paintBox(painter, tip, CornerRadii::all(tooltipRadius), s.surfaceCard);
    const QRectF inner = tip.adjusted(tooltipPadding, tooltipPadding, -tooltipPadding, -tooltipPadding);
    const qreal titleHeight = m_title.heightForWidth(inner.width());
    m_title.paintWrapped(painter, QRectF(inner.topLeft(), QSizeF(inner.width(), titleHeight)));
    m_description.paintWrapped(painter, inner.adjusted(0, titleHeight + 4, 0, 0));
}

void ShowcaseOverlay::mousePressEvent(QMouseEvent *event)
{
    // Tested against the tooltip at rest, without its drift or scale. Both press and release must
    // fall outside it to dismiss the highlight.
    m_pressedOutside = !tooltipRect().contains(event->position());
    event->accept();
}

void ShowcaseOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (std::exchange(m_pressedOutside, false) && !tooltipRect().contains(event->position()))
        leave();
}

void ShowcaseOverlay::leave()
{
    // A second tap during the exit must not restart it.
    if (m_leaving)
        return;
    m_leaving = true;
    m_float.stop();
    // The same growth backwards.
    m_enter.setCurve([](qreal t) { return 1 - CubicCurve(0.42, 0, 1, 1)(t); });
    m_enter.start();
}

} // namespace tovrik
