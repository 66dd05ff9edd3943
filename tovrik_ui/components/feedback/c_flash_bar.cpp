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

CFlashBarController::CFlashBarController(CFlashBar *bar, qint64 durationMs) : QObject(bar), bar_(bar)
{
    promise_.start();
    timer_ = AnimationClock::current()->singleShot(durationMs, this, [this] { dismiss(); });
}

void CFlashBarController::dismiss()
{
    if (closing_)
        return;
    closing_ = true;
    if (timer_)
        timer_->cancel();
    if (!bar_) {
        promise_.finish();
        return;
    }
    // The bar owns this controller: complete the result before the bar goes.
    bar_->playExit([this] {
        promise_.finish();
        bar_->hide();
        bar_->deleteLater();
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
    : QWidget(window), config_(config), effect_(new TransformEffect(this)), slide_(250, curves::easeOutCubic),
      shownAt_(AnimationClock::current()->now())
{
    setGraphicsEffect(effect_);
    window->installEventFilter(this);
    connect(&slide_, &TimedAnimation::valueChanged, this, &CFlashBar::place);
    connect(&slide_, &TimedAnimation::finished, this, [this] {
        if (exiting_ && exitDone_) {
            auto done = std::move(exitDone_);
            done();
        }
    });
    if (!config_.icon.isNull())
        connect(AnimationClock::current(), &AnimationClock::tick, this, qOverload<>(&QWidget::update));
    place();
}

CFlashBar::Geometry CFlashBar::layoutFor(qreal width) const
{
    const CustomColorScheme &s = AppTheme::of(this);
    Geometry g;
    g.close = QRectF(width - padRight - closeBox, padV - 6, closeBox, closeBox);
    qreal left = stripe + padLeft;
    if (!config_.icon.isNull()) {
        g.icon = QRectF(left, padV, iconSize, iconSize);
        left += iconSize + iconGap;
    }
    const qreal right = g.close.left() - 4;
    const qreal columnWidth = std::max<qreal>(1, right - left);
    qreal y = padV;
    if (!config_.title.isEmpty()) {
        const qreal h = TextPainter::lineSize(config_.title, s.textStyles.bold16Primary()).height();
        g.title = QRectF(left, y, columnWidth, h);
        y += h + titleGap;
    }
    const QList<TextSpan::Run> message{{config_.content, s.textStyles.regular14Secondary()}};
    if (!isRich() || !config_.content.isEmpty()) {
        const qreal h = TextPainter::wrappedHeight(message, columnWidth);
        g.message = QRectF(left, y, columnWidth, h);
        y += h + (isRich() ? 8 : 0);
    }
    if (isRich()) {
        qreal x = 0, rowHeight = 0;
        for (const CFlashBarDetail &d : config_.details) {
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
    g.height = std::ceil(std::max({y + padV, g.close.bottom() + 6, config_.icon.isNull() ? 0.0 : iconSize + 2 * padV}));
    return g;
}

int CFlashBar::heightForWidth(int width) const { return static_cast<int>(layoutFor(width).height); }

QSize CFlashBar::sizeHint() const { return {400, heightForWidth(400)}; }

QRectF CFlashBar::closeRect() const { return layoutFor(width()).close; }

qreal CFlashBar::iconOpacity() const
{
    const qint64 phase = (AnimationClock::current()->now() - shownAt_) % 2000;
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
    const qreal shown = exiting_ ? 1 - slide_.value() : slide_.value();
    const int hiddenY = -target.height();
    target.moveTop(qRound(hiddenY + (target.top() - hiddenY) * shown));
    setGeometry(target);
    effect_->setOpacity(shown);
    effect_->setOffset(drag_);
}

void CFlashBar::playEntry()
{
    show();
    raise();
    slide_.start();
}

void CFlashBar::playExit(std::function<void()> done)
{
    exiting_ = true;
    exitDone_ = std::move(done);
    slide_.setDuration(200);
    slide_.setCurve(curves::easeInCubic);
    slide_.start();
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
    pressOnClose_ = closeRect().contains(event->position());
    dragging_ = !pressOnClose_;
    dragStart_ = event->globalPosition();
}

void CFlashBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_)
        return;
    const QPointF d = event->globalPosition() - dragStart_;
    // Sideways in either direction, vertically only back towards the top edge.
    drag_ = std::abs(d.x()) > std::abs(d.y()) ? QPointF(d.x(), 0) : QPointF(0, std::min<qreal>(0, d.y()));
    effect_->setOffset(drag_);
}

void CFlashBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressOnClose_) {
        pressOnClose_ = false;
        if (closeRect().contains(event->position()) && controller_)
            controller_->dismiss();
        return;
    }
    if (!dragging_)
        return;
    dragging_ = false;
    const bool swiped = std::abs(drag_.x()) > width() / 3.0 || -drag_.y() > height() / 2.0;
    if (swiped && controller_) {
        controller_->dismiss();
    } else {
        drag_ = {};
        effect_->setOffset(drag_);
    }
}

void CFlashBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = AppTheme::of(this);
    const QColor accent = flashBarAccent(config_.type);
    const QPainterPath shape = BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12));
    painter.fillPath(shape, s.surfaceCard);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, stripe, height()), accent);
    painter.restore();
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(12), Qt::transparent, s.border, 1);

    const Geometry g = layoutFor(width());
    if (!config_.icon.isNull()) {
        painter.save();
        painter.setOpacity(iconOpacity());
        IconPainter::paint(painter, g.icon, config_.icon, iconSize, accent);
        painter.restore();
    }
    if (!g.title.isNull())
        TextPainter::paintLine(painter, g.title, config_.title, s.textStyles.bold16Primary());
    if (!g.message.isNull())
        TextPainter::paintWrapped(painter, g.message, {{config_.content, s.textStyles.regular14Secondary()}});
    for (int i = 0; i < g.chips.size(); ++i) {
        const CFlashBarDetail &d = config_.details[i];
        TextPainter::paintLine(painter, g.chips[i], {{d.label + QStringLiteral(": "), s.textStyles.regular14Tertiary()},
                                                     {d.value, s.textStyles.bold14Primary()}});
    }
    IconPainter::paint(painter, g.close, CIcons::close, closeIcon, s.textTertiary);
}

} // namespace tovrik_ui
