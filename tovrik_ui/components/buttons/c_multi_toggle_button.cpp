#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/press_scale.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button_inner.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/box_shadow_caster.h"
#include "tovrik_ui/utils/color_lerp.h"
#include "tovrik_ui/utils/ink_ripple.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal panelPadding = 8, wrapSpacing = 12, rowSpacing = 8;
}

QList<QList<int>> CMultiToggleButton::calculateRowDistribution(const QList<qreal> &naturalWidths, qreal availableWidth,
                                                               bool contained)
{
    const qreal limit = availableWidth - (contained ? 16 : 0) - 8;
    QList<QList<int>> rows;
    QList<int> row;
    qreal running = 0;
    for (int i = 0; i < naturalWidths.size(); ++i) {
        const qreal width = naturalWidths[i] + 48;
        const qreal needed = width + (row.isEmpty() ? 0 : 8);
        if (running + needed > limit && !row.isEmpty()) {
            rows.append(row);
            row = {i};
            running = width;
        } else {
            row.append(i);
            running += needed;
        }
    }
    if (!row.isEmpty())
        rows.append(row);
    return rows;
}

bool CMultiToggleButton::offersScrollingStrip()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return true;
#else
    return false;
#endif
}

CMultiToggleButton::CMultiToggleButton(const QStringList &options, int selectedIndex, std::function<void(int)> onChanged,
                                       Options opts, QWidget *parent)
    : QWidget(parent), options_(options), selected_(selectedIndex), onChanged_(std::move(onChanged)), opts_(std::move(opts)),
      textFade_(150, curves::linear)
{
    QSizePolicy policy(opts_.expanded ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    for (auto &edge : edges_) {
        edge = std::make_unique<SpringAnimation>(CAnimationConfig::snappyMotion(), 0);
        connect(edge.get(), &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    textFade_.finish();
    connect(&textFade_, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    if (opts_.surfaceType) {
        shadowCaster_ = std::make_unique<BoxShadowCaster>(this, [this] {
            return BoxShadowCaster::Config{QRectF(rect()), CornerRadii::all(12),
                                         CSurface::resolve(AppTheme::of(this), *opts_.surfaceType).shadows};
        });
    }
}

CMultiToggleButton::~CMultiToggleButton() = default;

IconData CMultiToggleButton::iconAt(int index) const
{
    return index < opts_.icons.size() ? opts_.icons[index] : IconData{};
}

QColor CMultiToggleButton::selectionColor() const
{
    if (selected_ >= 0 && selected_ < opts_.selectionColors.size())
        return opts_.selectionColors[selected_];
    return AppTheme::of(this).primary;
}

QList<QRectF> CMultiToggleButton::computeRects(qreal width, qreal *height) const
{
    const qreal pad = isContained() ? panelPadding : 0;
    const qreal inner = std::max<qreal>(0, width - 2 * pad);
    QList<QSizeF> natural;
    for (int i = 0; i < options_.size(); ++i)
        natural.append(CMultiToggleButtonInner::naturalSize(options_[i], iconAt(i)));
    QList<QRectF> rects(options_.size());
    qreal bottom = 0;
    if (opts_.expanded) {
        QList<qreal> widths;
        for (int i = 0; i < options_.size(); ++i)
            widths.append(TextPainter::lineSize(options_[i], AppTextStyles::regular14()).width() + (iconAt(i).isNull() ? 0 : 22));
        qreal y = 0;
        for (const QList<int> &row : calculateRowDistribution(widths, inner, isContained())) {
            qreal rowHeight = 0;
            for (int i : row)
                rowHeight = std::max(rowHeight, natural[i].height());
            const qreal share = (inner - (row.size() - 1) * rowSpacing) / row.size();
            for (int k = 0; k < row.size(); ++k)
                rects[row[k]] = QRectF(pad + k * (share + rowSpacing), pad + y, share, rowHeight);
            y += rowHeight + rowSpacing;
            bottom = y - rowSpacing;
        }
    } else {
        qreal x = 0, y = 0, lineHeight = 0;
        for (int i = 0; i < options_.size(); ++i) {
            if (x > 0 && x + natural[i].width() > inner) {
                x = 0;
                y += lineHeight + wrapSpacing;
                lineHeight = 0;
            }
            rects[i] = QRectF(QPointF(pad + x, pad + y), natural[i]);
            x += natural[i].width() + wrapSpacing;
            lineHeight = std::max(lineHeight, natural[i].height());
        }
        bottom = y + lineHeight;
    }
    if (height)
        *height = bottom + 2 * pad;
    return rects;
}

int CMultiToggleButton::heightForWidth(int width) const
{
    qreal h = 0;
    computeRects(width, &h);
    return static_cast<int>(std::ceil(h));
}

QSize CMultiToggleButton::sizeHint() const
{
    // Preferred: every option on one line.
    qreal w = 0;
    for (int i = 0; i < options_.size(); ++i)
        w += CMultiToggleButtonInner::naturalSize(options_[i], iconAt(i)).width() + (i ? wrapSpacing : 0);
    w += isContained() ? 2 * panelPadding : 0;
    const int width = static_cast<int>(std::ceil(w));
    return {width, heightForWidth(width)};
}

void CMultiToggleButton::setSelectedIndex(int index)
{
    if (index == selected_)
        return;
    previousSelected_ = selected_;
    selected_ = index;
    textFade_.start();
    relayout(true);
}

void CMultiToggleButton::setOptions(const QStringList &options)
{
    options_ = options;
    qDeleteAll(presses_);
    presses_.clear();
    qDeleteAll(inks_);
    inks_.clear();
    indicatorPlaced_ = false;
    updateGeometry();
    relayout(false);
}

QRectF CMultiToggleButton::indicatorRect() const
{
    if (!indicatorPlaced_ || selected_ < 0 || selected_ >= rects_.size())
        return {};
    return QRectF(QPointF(edges_[0]->value(), edges_[1]->value()), QPointF(edges_[2]->value(), edges_[3]->value()));
}

void CMultiToggleButton::relayout(bool animate)
{
    rects_ = computeRects(width(), nullptr);
    if (selected_ < 0 || selected_ >= rects_.size()) {
        update();
        return;
    }
    const QRectF target = rects_[selected_];
    const qreal values[4] = {target.left(), target.top(), target.right(), target.bottom()};
    for (int k = 0; k < 4; ++k) {
        if (animate && indicatorPlaced_)
            edges_[k]->animateTo(values[k]);
        else
            edges_[k]->jumpTo(values[k]);
    }
    indicatorPlaced_ = true;
    update();
}

void CMultiToggleButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width re-measures the options and places the indicator there without sliding.
    relayout(false);
}

PressScale *CMultiToggleButton::pressFor(int index)
{
    while (presses_.size() <= index) {
        auto *press = new PressScale(this);
        connect(press, &PressScale::changed, this, qOverload<>(&QWidget::update));
        presses_.append(press);
    }
    return presses_[index];
}

InkRipple *CMultiToggleButton::inkFor(int index)
{
    while (inks_.size() <= index) {
        auto *ink = new InkRipple(this);
        connect(ink, &InkRipple::changed, this, qOverload<>(&QWidget::update));
        inks_.append(ink);
    }
    return inks_[index];
}

int CMultiToggleButton::optionAt(QPointF pos) const
{
    for (int i = 0; i < rects_.size(); ++i) {
        if (rects_[i].contains(pos))
            return i;
    }
    return -1;
}

void CMultiToggleButton::tapOption(int index)
{
    if (index >= 0 && index < options_.size() && onChanged_)
        onChanged_(index);
}

void CMultiToggleButton::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton ? optionAt(event->position()) : -1;
    if (pressed_ >= 0) {
        pressFor(pressed_)->setPressed(true);
        inkFor(pressed_)->press(event->position(), rects_[pressed_]);
    }
}

void CMultiToggleButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressed_ < 0)
        return;
    const int index = pressed_;
    pressed_ = -1;
    pressFor(index)->setPressed(false);
    const bool inside = optionAt(event->position()) == index;
    inside ? inkFor(index)->release() : inkFor(index)->cancel();
    if (inside)
        tapOption(index);
}

void CMultiToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = AppTheme::of(this);
    if (opts_.surfaceType) {
        const CSurface::Look look = CSurface::resolve(s, *opts_.surfaceType);
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), look.fill, look.border, CSurface::borderWidth);
    } else if (opts_.contained) {
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), s.isDark() ? s.surfaceCard : s.surfaceSubtle);
    }
    const qreal radius = cornerRadius();
    auto scaled = [&](int i, auto &&paint) {
        painter.save();
        if (i < presses_.size())
            presses_[i]->apply(painter, rects_[i]);
        paint();
        painter.restore();
    };
    for (int i = 0; i < rects_.size(); ++i)
        scaled(i, [&] { CMultiToggleButtonInner::paintFill(painter, rects_[i], radius, s.surfaceElevated); });
    const QRectF indicator = indicatorRect();
    if (indicator.width() > 0 && indicator.height() > 0)
        BoxPainter::paintBox(painter, indicator, CornerRadii::all(radius), selectionColor());
    // The options' ink areas lie over the indicator and under the texts.
    for (int i = 0; i < inks_.size() && i < rects_.size(); ++i)
        scaled(i, [&] { inks_[i]->paint(painter, BoxPainter::roundedPath(rects_[i], CornerRadii::all(radius)), InkRipple::splashColor(s)); });
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    const qreal t = textFade_.value();
    for (int i = 0; i < rects_.size(); ++i) {
        QColor color = s.textTertiary;
        if (i == selected_)
            color = lerpColor(s.textTertiary, white, t);
        else if (i == previousSelected_)
            color = lerpColor(white, s.textTertiary, t);
        scaled(i, [&] { CMultiToggleButtonInner::paintContent(painter, rects_[i], options_[i], iconAt(i), color); });
    }
}

} // namespace tovrik_ui
