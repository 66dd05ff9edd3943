/*
 * Lays out, paints and animates a list row that ends in a checkmark, a clear button or a caret.
 * geometryFor() is the one source of positions: it derives the rectangles and the height from a
 * width, and measuring, painting and placing the clear button rely on it. The selected and
 * expanded flags live in m_opts, while the two animations track the progress of the last change;
 * opacity, scale and turn combine a flag with its animation. The clear button is a child widget,
 * whereas the checkmark and caret are painted.
 */
#include "tovrik_ui/components/tiles/c_icon_tile.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/box_shadow_caster.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
// The surface's border and padding, the gaps of the row and its parts.
constexpr qreal border = 2, padH = 24, padV = 12, iconTileGap = 16, indentStep = 16, indentHeight = 8, radius = 12;
constexpr int maxIndentLevels = 3;
constexpr qreal checkSize = 24, clearSize = 24, caretSize = 20;
qreal squareSize() { return CColoredIconButton::metrics(CColoredButtonType::big).outerSize; }
} // namespace

// The subtitle is read from options before m_opts moves them away. Members are initialised in the
// order they are declared, so m_subtitle must stay declared ahead of m_opts.
CIconTile::CIconTile(const UiText &title, IconData icon, QColor iconBackgroundColor, Options options, QWidget *parent)
    : TappableWidget(parent), m_title(title), m_subtitle(options.subtitle), m_icon(icon),
      m_iconBackground(iconBackgroundColor), m_opts(std::move(options)), m_check(animationMs, curves::linear),
      m_turn(animationMs, curves::linear)
{
    // Both animations begin finished, so a new tile shows its state at rest instead of sliding
    // into it.
    m_check.finish();
    m_turn.finish();
    connect(&m_check, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_turn, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setOnTap(m_opts.onTap);
    setPressEffect(m_opts.pressable);
    if (m_opts.mode == Mode::clearable && m_opts.onClear) {
        m_clear = new CIconButton(CIcons::close, [this] {
            // The local copy keeps the function alive while it runs, even if it destroys the tile
            // and m_opts with it; this lambda touches nothing of the tile afterwards.
            auto onClear = m_opts.onClear; // clearing may rebuild the list
            onClear();
        }, CIconButtonSize::medium, {}, std::nullopt, this);
        m_clear->setVisible(m_opts.selected);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The configuration is computed on request from the current size and selection, which is why
    // setSelected has to call refresh().
    m_shadowCaster = std::make_unique<BoxShadowCaster>(this, [this] {
        return BoxShadowCaster::Config{QRectF(rect()), CornerRadii::all(radius), CSurface::resolve(scheme(), surfaceTypeNow()).shadows};
    });
}

CIconTile::~CIconTile() = default;

void CIconTile::setSelected(bool selected)
{
    if (selected == m_opts.selected)
        return;
    // The flag changes before the animation starts, because checkOpacity() and checkScale() take
    // their direction from it.
    m_opts.selected = selected;
    // A hidden tile jumps to the end state, so no leftover animation plays when it is shown.
    if (isVisible())
        m_check.start();
    else
        m_check.finish();
    if (m_clear)
        m_clear->setVisible(selected);
    m_shadowCaster->refresh();
    update();
}

void CIconTile::setExpanded(bool expanded)
{
    if (expanded == m_opts.expanded)
        return;
    m_opts.expanded = expanded;
    if (isVisible())
        m_turn.start();
    else
        m_turn.finish();
    update();
}

QColor CIconTile::iconSquareColor() const
{
    // A selected tile has three cases: no active colour keeps the icon's own background, an
    // invalid one (the default) means primaryLight, and a valid one is used as it is.
    if (m_opts.selected && m_opts.activeIconBackgroundColor)
        return m_opts.activeIconBackgroundColor->isValid() ? *m_opts.activeIconBackgroundColor : scheme().primaryLight;
    return m_iconBackground.isValid() ? m_iconBackground : scheme().accentGray;
}

qreal CIconTile::indentWidth() const
{
    // Depth 2 gives 32, and depth 5 is capped at 3 levels, giving 48; zero or a negative depth
    // gives no bar.
    return m_opts.depth > 0 ? std::min(m_opts.depth, maxIndentLevels) * indentStep : 0;
}

qreal CIconTile::checkOpacity() const
{
    const qreal t = m_check.value();
    // The animation runs from 0 to 1 in both directions, so deselecting mirrors it: at 0.4 the
    // opacity is 0.4 when selecting and 0.6 when deselecting.
    return m_opts.selected ? t : 1 - t;
}

qreal CIconTile::checkScale() const
{
    const qreal t = curves::easeOutCubic(m_check.progress());
    return m_opts.selected ? t : 1 - t;
}

qreal CIconTile::caretTurn() const
{
    const qreal t = m_turn.value();
    // Collapsing at 0.4 gives 0.5 × 0.6 = 0.3 turns, which painting converts to 108 degrees.
    return 0.5 * (m_opts.expanded ? t : 1 - t);
}

// The width is reserved even while the checkmark or clear button is hidden, so selecting a tile
// does not rewrap its text.
qreal CIconTile::trailingWidth() const
{
    switch (m_opts.mode) {
    case Mode::selectable: return checkSize;
    case Mode::clearable: return clearSize;
    case Mode::expandable: return caretSize;
    }
    return checkSize;
}

const TextBlock &CIconTile::titleBlock() const { return m_title.block(texts(), scheme().textStyles.bold16Primary()); }

const TextBlock &CIconTile::subtitleBlock() const { return m_subtitle.block(texts(), scheme().textStyles.regular14Tertiary()); }

CIconTile::Geometry CIconTile::geometryFor(int width) const
{
    Geometry g;
    qreal x = border + padH;
    const qreal right = width - border - padH;
    const qreal indent = indentWidth();
    const qreal trailing = trailingWidth();
    // At width 400, depth 2 and a 24 wide trailing part, the content spans 26 to 374. The text
    // starts at 26 + 32 + 16 + square + 16 and ends at 374 - 24 - 16 = 334.
    const qreal textLeft = x + (indent > 0 ? indent + iconTileGap : 0) + squareSize() + iconTileGap;
    const qreal textWidth = std::max<qreal>(1, right - trailing - iconTileGap - textLeft);
    const qreal titleHeight = titleBlock().heightForWidth(textWidth);
    const qreal textHeight = titleHeight + (hasSubtitle() ? subtitleBlock().heightForWidth(textWidth) : 0);
    const qreal rowHeight = std::max({squareSize(), textHeight, trailing});
    // The tallest part sets the height, plus 2 × (2 + 12) = 28 for border and padding.
    g.height = static_cast<int>(std::ceil(rowHeight + 2 * (border + padV)));
    // The centre comes from the height computed here, not from height(), so the parts sit in the
    // middle when the layout grants the tile its height for width.
    const qreal middle = g.height / 2.0;
    if (indent > 0) {
        g.indent = QRectF(x, middle - indentHeight / 2, indent, indentHeight);
        x += indent + iconTileGap;
    }
    g.square = QRectF(x, middle - squareSize() / 2, squareSize(), squareSize());
    g.text = QRectF(textLeft, middle - textHeight / 2, textWidth, textHeight);
    g.trailing = QRectF(right - trailing, middle - trailing / 2, trailing, trailing);
    return g;
}

int CIconTile::heightForWidth(int width) const { return geometryFor(width).height; }

QSize CIconTile::sizeHint() const
{
    qreal textWidth = titleBlock().lineSize().width();
    if (hasSubtitle())
        textWidth = std::max(textWidth, subtitleBlock().lineSize().width());
    const qreal indent = indentWidth();
    // This sum mirrors the horizontal steps of geometryFor(); a gap changed in one must change in
    // the other, or the text wraps at the preferred width.
    const int width = static_cast<int>(std::ceil(2 * (border + padH) + (indent > 0 ? indent + iconTileGap : 0) + squareSize() + iconTileGap +
                                                 textWidth + iconTileGap + trailingWidth()));
    return {width, heightForWidth(width)};
}

QSize CIconTile::minimumSizeHint() const
{
    const qreal indent = indentWidth();
    const int width = static_cast<int>(2 * (border + padH) + (indent > 0 ? indent + iconTileGap : 0) + squareSize() + 2 * iconTileGap +
                                       trailingWidth() + 48);
    return {width, sizeHint().height()}; // taller when narrower: height for width
}

QPainterPath CIconTile::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(radius)); }

QString CIconTile::accessibleText() const
{
    const QString subtitle = hasSubtitle() ? textOf(m_subtitle.text()) : QString();
    return subtitle.isEmpty() ? title() : title() + QStringLiteral(", ") + subtitle;
}

void CIconTile::placeClearButton()
{
    if (m_clear)
        m_clear->setGeometry(trailingRect().toRect());
}

void CIconTile::resizeEvent(QResizeEvent *event)
{
    TappableWidget::resizeEvent(event);
    placeClearButton();
}

void CIconTile::languageChanged()
{
    // New texts can wrap to a different height and shift the centre without a resize, so the
    // button is placed again here.
    TappableWidget::languageChanged();
    placeClearButton();
}

void CIconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applied before the first drawing call, so the surface, ink and content move together.
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    const CSurface::Look look = CSurface::resolve(s, surfaceTypeNow());
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(radius), look.fill, look.border, border);
    paintInk(painter);

    const Geometry g = geometryFor(width());
    if (!g.indent.isEmpty())
        BoxPainter::paintBox(painter, g.indent, CornerRadii::all(4), s.divider);
    CColoredIconButton::paintSquare(painter, g.square, CColoredButtonType::big, iconSquareColor(), m_icon, s.textPrimary);

    const TextBlock &title = titleBlock();
    // The title is measured at the width geometryFor() used, so the subtitle starts right below
    // its last line.
    const qreal titleHeight = title.heightForWidth(g.text.width());
    title.paintWrapped(painter, QRectF(g.text.topLeft(), QSizeF(g.text.width(), titleHeight)));
    if (hasSubtitle())
        subtitleBlock().paintWrapped(painter, g.text.adjusted(0, titleHeight, 0, 0));

    switch (m_opts.mode) {
    case Mode::selectable: {
        const qreal opacity = checkOpacity(), scale = checkScale();
        if (opacity <= 0 || scale <= 0)
            break;
        painter.save();
        // Multiplying keeps any opacity already set on the painter.
        painter.setOpacity(painter.opacity() * opacity);
        // Moving the centre to the origin, scaling and moving back makes the checkmark grow from
        // its middle, not from the tile's corner.
        painter.translate(g.trailing.center());
        painter.scale(scale, scale);
        painter.translate(-g.trailing.center());
        IconPainter::paint(painter, g.trailing, CIcons::checkBold, checkSize, s.textPrimary);
        painter.restore();
        break;
    }
    case Mode::expandable:
        painter.save();
        painter.translate(g.trailing.center());
        painter.rotate(caretTurn() * 360);
        painter.translate(-g.trailing.center());
        IconPainter::paint(painter, g.trailing, CIcons::caretDown, caretSize, s.textSecondary);
        painter.restore();
        break;
    case Mode::clearable:
        break; // the clear button, or the empty space that keeps the titles in line
    }
}

} // namespace tovrik_ui
