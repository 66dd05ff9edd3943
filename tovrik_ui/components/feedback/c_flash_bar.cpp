#include "tovrik_ui/components/feedback/c_flash_bar.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/transform_effect.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr int margin = 16;
constexpr qreal stripe = 5, padLeft = 16, padRight = 8, padV = 12, iconSize = 24, iconGap = 12;
constexpr qreal closeIcon = 20, closeBox = 36, titleGap = 4, chipSpacing = 12, chipRunSpacing = 4;
} // namespace

QColor flashBarAccent(CFlashBarType type)
{
    switch (type) {
    case CFlashBarType::info: return QColor::fromRgba(0xFF5155D1);
    case CFlashBarType::success: return QColor::fromRgba(0xFF42AF8B);
    case CFlashBarType::warning: return QColor::fromRgba(0xFFE49329);
    case CFlashBarType::error: return QColor::fromRgba(0xFFCD4266);
    }
    return QColor::fromRgba(0xFF5155D1);
}

// ---- controller ----

CFlashBarController::CFlashBarController(CFlashBar *bar, qint64 durationMs) : QObject(bar), m_bar(bar)
{
    m_promise.start();
    m_timer = AnimationClock::current()->singleShot(durationMs, this, [this] { dismiss(); });
}

void CFlashBarController::dismiss()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_timer)
        m_timer->cancel();
    if (!m_bar) {
        m_promise.finish();
        return;
    }
    // The bar owns this controller: complete the result before the bar goes.
    m_bar->playExit([this] {
        m_promise.finish();
        m_bar->hide();
        m_bar->deleteLater();
    });
}

// ---- bar ----

struct CFlashBar::Geometry {
    qreal height = 0;
    QRectF icon, title, message, close;
    QList<QRectF> chips;
};

QRect CFlashBar::placement(int windowWidth, int height)
{
    if (windowWidth >= 600) {
        const int width = std::min(400, windowWidth - 2 * margin);
        return {windowWidth - margin - width, margin, width, height};
    }
    return {margin, margin, std::max(0, windowWidth - 2 * margin), height};
}

CFlashBar::CFlashBar(const Config &config, QWidget *window)
    : QWidget(window), m_config(config), m_effect(new TransformEffect(this)), m_slide(250, curves::easeOutCubic),
      m_shownAt(AnimationClock::current()->now())
{
    setGraphicsEffect(m_effect);
    window->installEventFilter(this);
    connect(&m_slide, &TimedAnimation::valueChanged, this, &CFlashBar::place);
    connect(&m_slide, &TimedAnimation::finished, this, [this] {
        if (m_exiting && m_exitDone) {
            auto done = std::move(m_exitDone);
            done();
        }
    });
    if (!m_config.icon.isNull())
        connect(AnimationClock::current(), &AnimationClock::tick, this, qOverload<>(&QWidget::update));
    place();
}

CFlashBar::Geometry CFlashBar::layoutFor(qreal width) const
{
    const CustomColorScheme &s = AppTheme::of(this);
    Geometry g;
    g.close = QRectF(width - padRight - closeBox, padV - 6, closeBox, closeBox);
    qreal left = stripe + padLeft;
    if (!m_config.icon.isNull()) {
        g.icon = QRectF(left, padV, iconSize, iconSize);
        left += iconSize + iconGap;
    }
    const qreal right = g.close.left() - 4;
    const qreal columnWidth = std::max<qreal>(1, right - left);
    qreal y = padV;
    if (!m_config.title.isEmpty()) {
        const qreal h = TextPainter::lineSize(m_config.title, s.textStyles.bold16Primary()).height();
        g.title = QRectF(left, y, columnWidth, h);
        y += h + titleGap;
    }
    const QList<TextSpan::Run> message{{m_config.content, s.textStyles.regular14Secondary()}};
    if (!isRich() || !m_config.content.isEmpty()) {
        const qreal h = TextPainter::wrappedHeight(message, columnWidth);
        g.message = QRectF(left, y, columnWidth, h);
        y += h + (isRich() ? 8 : 0);
    }
    if (isRich()) {
        qreal x = 0, rowHeight = 0;
        for (const CFlashBarDetail &d : m_config.details) {
            const QSizeF size = TextPainter::lineSize({{d.label + QStringLiteral(": "), s.textStyles.regular14Tertiary()},
                                                      {d.value, s.textStyles.bold14Primary()}});
            const qreal w = std::min(size.width(), columnWidth);
            if (x > 0 && x + w > columnWidth) {
                x = 0;
                y += rowHeight + chipRunSpacing;
                rowHeight = 0;
            }
            g.chips.append(QRectF(left + x, y, w, size.height()));
            x += w + chipSpacing;
            rowHeight = std::max(rowHeight, size.height());
        }
        y += rowHeight;
    }
    g.height = std::ceil(std::max({y + padV, g.close.bottom() + 6, m_config.icon.isNull() ? 0.0 : iconSize + 2 * padV}));
    return g;
}

int CFlashBar::heightForWidth(int width) const { return static_cast<int>(layoutFor(width).height); }

QSize CFlashBar::sizeHint() const { return {400, heightForWidth(400)}; }

QRectF CFlashBar::closeRect() const { return layoutFor(width()).close; }

qreal CFlashBar::iconOpacity() const
{
    const qint64 phase = (AnimationClock::current()->now() - m_shownAt) % 2000;
    const qreal t = phase < 1000 ? phase / 1000.0 : (2000 - phase) / 1000.0;
    return 1.0 - 0.6 * t;
}

void CFlashBar::place()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    QRect target = placement(window->width(), 0);
    target.setHeight(heightForWidth(target.width()));
    // Entry and exit slide between above the top edge and the resting place.
    const qreal shown = m_exiting ? 1 - m_slide.value() : m_slide.value();
    const int hiddenY = -target.height();
    target.moveTop(qRound(hiddenY + (target.top() - hiddenY) * shown));
    setGeometry(target);
    m_effect->setOpacity(shown);
    m_effect->setOffset(m_drag);
}

void CFlashBar::playEntry()
{
    show();
    raise();
    m_slide.start();
}

void CFlashBar::playExit(std::function<void()> done)
{
    m_exiting = true;
    m_exitDone = std::move(done);
    m_slide.setDuration(200);
    m_slide.setCurve(curves::easeInCubic);
    m_slide.start();
}

bool CFlashBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void CFlashBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressOnClose = closeRect().contains(event->position());
    m_dragging = !m_pressOnClose;
    m_dragStart = event->globalPosition();
}

void CFlashBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF d = event->globalPosition() - m_dragStart;
    // Sideways in either direction, vertically only back towards the top edge.
    m_drag = std::abs(d.x()) > std::abs(d.y()) ? QPointF(d.x(), 0) : QPointF(0, std::min<qreal>(0, d.y()));
    m_effect->setOffset(m_drag);
}

void CFlashBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressOnClose) {
        m_pressOnClose = false;
        if (closeRect().contains(event->position()) && m_controller)
            m_controller->dismiss();
        return;
    }
    if (!m_dragging)
        return;
    m_dragging = false;
    const bool swiped = std::abs(m_drag.x()) > width() / 3.0 || -m_drag.y() > height() / 2.0;
    if (swiped && m_controller) {
        m_controller->dismiss();
    } else {
        m_drag = {};
        m_effect->setOffset(m_drag);
    }
}

void CFlashBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = AppTheme::of(this);
    const QColor accent = flashBarAccent(m_config.type);
    const QPainterPath shape = BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12));
    painter.fillPath(shape, s.surfaceCard);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, stripe, height()), accent);
    painter.restore();
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(12), Qt::transparent, s.border, 1);

    const Geometry g = layoutFor(width());
    if (!m_config.icon.isNull()) {
        painter.save();
        painter.setOpacity(iconOpacity());
        IconPainter::paint(painter, g.icon, m_config.icon, iconSize, accent);
        painter.restore();
    }
    if (!g.title.isNull())
        TextPainter::paintLine(painter, g.title, m_config.title, s.textStyles.bold16Primary());
    if (!g.message.isNull())
        TextPainter::paintWrapped(painter, g.message, {{m_config.content, s.textStyles.regular14Secondary()}});
    for (int i = 0; i < g.chips.size(); ++i) {
        const CFlashBarDetail &d = m_config.details[i];
        TextPainter::paintLine(painter, g.chips[i], {{d.label + QStringLiteral(": "), s.textStyles.regular14Tertiary()},
                                                     {d.value, s.textStyles.bold14Primary()}});
    }
    IconPainter::paint(painter, g.close, CIcons::close, closeIcon, s.textTertiary);
}

} // namespace tovrik_ui
