/*
 * Measures and paints one row of a selection list from a single entry. heightForWidth() and
 * paintEvent() must reach the same text width, one through textWidth() and the other by narrowing
 * a rectangle step by step, so a change to the spacing belongs in both. look() picks the surface
 * for the box as well as for its shadow. The checkmark has one animation that runs forward, and
 * m_checkShown decides whether it is read as appearing or disappearing.
 */
#include "tovrik_ui/components/select/select_entry_tile.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal radius = 12;
const qreal squareSize = CColoredIconButton::metrics(CColoredButtonType::big).outerSize;
} // namespace

// The title and subtitle are built from m_entry, since the parameter has already been moved from
// by then. A missing subtitle becomes an empty text, so later code tests m_entry.subtitle to tell
// whether there is one.
SelectEntryTile::SelectEntryTile(int depth, CBottomSheetSelectItem entry, CSurfaceType surfaceType,
                                 std::optional<bool> wasSelected, QWidget *parent)
    : TappableWidget(parent), m_depth(std::max(0, depth)), m_entry(std::move(entry)), m_surfaceType(surfaceType),
      m_title(m_entry.title), m_subtitle(m_entry.subtitle.value_or(UiText())), m_check(checkMs, curves::easeOutCubic),
      m_checkShown(m_entry.selected),
      m_shadowCaster(this, [this] { return BoxShadowCaster::Config{QRectF(rect()), CornerRadii::all(radius), look().shadows}; })
{
    setPressEffect(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&m_check, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Only a known and different earlier state runs the animation; without one the checkmark
    // stands at its end state at once.
    if (wasSelected && *wasSelected != m_entry.selected)
        m_check.start();
    else
        m_check.finish();
}

// Negative depths count as 0 and deep ones stop at the limit: depth 2 gives 32, depth 5 gives 3 *
// 16 = 48.
int SelectEntryTile::indentWidth(int depth) { return std::min(std::max(0, depth), maxIndentLevels) * indentStep; }

QColor SelectEntryTile::squareColor() const
{
    return m_entry.selected && m_entry.activeIconBackgroundColor ? *m_entry.activeIconBackgroundColor : m_entry.iconBackgroundColor;
}

// Uses the linear progress, not the eased value. While the checkmark goes away the progress is
// mirrored: a quarter of the way through, it is still 0.75 shown.
qreal SelectEntryTile::checkProgress() const
{
    const qreal v = m_check.progress();
    return m_checkShown ? v : 1 - v;
}

CSurface::Look SelectEntryTile::look() const
{
    return CSurface::resolve(scheme(), m_entry.selected ? CSurfaceType::selected : m_surfaceType);
}

// Subtracts what paintEvent() takes off around the text: borders, padding, the indent with its gap
// (only below the top level), the square, the checkmark and two gaps. If the two differed, text
// would be measured at one width and wrapped at another. A row too narrow for all this gives 0,
// not a negative width.
qreal SelectEntryTile::textWidth(int width) const
{
    const qreal border = 2 * CSurface::borderWidth;
    const qreal indent = m_depth > 0 ? indentWidth(m_depth) + gap : 0;
    return std::max<qreal>(0, width - border - 2 * paddingH - indent - squareSize - 2 * gap - checkSize);
}

int SelectEntryTile::estimatedHeight(bool withSubtitle)
{
    const qreal title = AppTextStyles::bold16().metrics().height();
    const qreal subtitle = withSubtitle ? AppTextStyles::regular14().metrics().height() : 0;
    return static_cast<int>(std::ceil(2 * CSurface::borderWidth + 2 * paddingV + std::max<qreal>(squareSize, title + subtitle)));
}

// The tallest of the text, the square and the checkmark sets the height, so a short title cannot
// squeeze the icon. Text 50 high gives 50 + 2 * 12 = 74 plus both borders. Rounding up keeps a
// fractional last line inside the row.
int SelectEntryTile::heightForWidth(int width) const
{
    const qreal w = textWidth(width);
    const ColoredTextStyles &styles = scheme().textStyles;
    qreal text = m_title.block(texts(), styles.bold16Primary()).heightForWidth(w);
    if (m_entry.subtitle)
        text += m_subtitle.block(texts(), styles.regular14Tertiary()).heightForWidth(w);
    return static_cast<int>(std::ceil(2 * CSurface::borderWidth + 2 * paddingV + std::max<qreal>(squareSize, std::max<qreal>(text, checkSize))));
}

// Before layout the width may be tiny, which would wrap the text into a very tall hint; 280 is the
// least width assumed.
QSize SelectEntryTile::sizeHint() const
{
    const int w = std::max(width(), 280);
    return {w, heightForWidth(w)};
}

QPainterPath SelectEntryTile::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(radius)); }

QString SelectEntryTile::accessibleText() const
{
    QString text = textOf(m_entry.title);
    if (m_entry.subtitle)
        text += QStringLiteral(", ") + textOf(*m_entry.subtitle);
    return text;
}

// The order is the stacking order: the box, the ink over it, then the content. applyMotion() comes
// first so that it affects everything drawn after it.
void SelectEntryTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    const CSurface::Look surface = look();
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(radius), surface.fill, surface.border, CSurface::borderWidth);
    paintInk(painter);

    QRectF inner = QRectF(rect()).adjusted(CSurface::borderWidth + paddingH, CSurface::borderWidth + paddingV,
                                           -CSurface::borderWidth - paddingH, -CSurface::borderWidth - paddingV);
    // The bar, square, text and checkmark are all centred on this line; later steps move only the
    // left and right edges of `inner`.
    const qreal midY = inner.center().y();
    if (m_depth > 0) {
        const qreal w = indentWidth(m_depth);
        BoxPainter::paintBox(painter, QRectF(inner.left(), midY - 4, w, 8), CornerRadii::all(4), s.divider);
        inner.setLeft(inner.left() + w + gap);
    }
    CColoredIconButton::paintSquare(painter, QRectF(inner.left(), midY - squareSize / 2, squareSize, squareSize),
                                    CColoredButtonType::big, squareColor(), m_entry.icon, s.textPrimary);
    inner.setLeft(inner.left() + squareSize + gap);

    // The checkmark is placed from the right edge, and the text gets what remains between it and
    // the square.
    const QRectF checkBox(inner.right() - checkSize, midY - checkSize / 2.0, checkSize, checkSize);
    inner.setRight(checkBox.left() - gap);
    const TextBlock &title = m_title.block(texts(), s.textStyles.bold16Primary());
    const qreal titleHeight = title.heightForWidth(inner.width());
    qreal textHeight = titleHeight;
    const TextBlock *subtitle = nullptr;
    if (m_entry.subtitle) {
        subtitle = &m_subtitle.block(texts(), s.textStyles.regular14Tertiary());
        textHeight += subtitle->heightForWidth(inner.width());
    }
    // Title and subtitle are centred as one block: heights of 20 and 18 start 19 above the middle,
    // with the subtitle 20 further down.
    const qreal top = midY - textHeight / 2;
    title.paintWrapped(painter, QRectF(inner.left(), top, inner.width(), titleHeight));
    if (subtitle)
        subtitle->paintWrapped(painter, QRectF(inner.left(), top + titleHeight, inner.width(), textHeight - titleHeight));

    // The checkmark fades linearly and scales on the ease-out curve.
    const qreal opacity = checkProgress();
    // The eased counterpart of checkProgress(), mirrored in the same way when the checkmark goes
    // away.
    const qreal scale = m_checkShown ? m_check.value() : 1 - m_check.value();
    if (opacity > 0 && scale > 0) {
        painter.save();
        // Multiplied with the painter's current opacity, so that one set earlier is kept.
        painter.setOpacity(painter.opacity() * opacity);
        // Moving the origin to the centre and back makes the checkmark grow from its middle, not
        // from the widget's corner.
        painter.translate(checkBox.center());
        painter.scale(scale, scale);
        painter.translate(-checkBox.center());
        IconPainter::paint(painter, checkBox, check, checkSize, s.textPrimary);
        painter.restore();
    }
}

} // namespace tovrik_ui
