/*
 * Measures, places and paints one option row: a title between two optional child views, with up to
 * two subtitles below. One calculation, geometryFor(), feeds heightForWidth(), the placing of the
 * child views and the painting, so the height a layout reserves matches what is drawn at that
 * width. The geometry is not stored: resizes, language changes and layout requests place the views
 * again, and painting works it out afresh.
 */
#include "tovrik_ui/components/tiles/c_option_tile.h"

#include "tovrik_ui/utils/box_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal optionTileGap = 16, optionTileRadius = 8;
} // namespace

// m_subtitle is declared before m_opts, so it copies options.subtitle before the move empties
// options. m_opts keeps its own copy, which hasSubtitle() tests.
COptionTile::COptionTile(const UiText &title, Options options, QWidget *parent)
    : TappableWidget(parent), m_title(title), m_subtitle(options.subtitle), m_opts(std::move(options))
{
    adopt(m_opts.leading);
    adopt(m_opts.trailing);
    setOnTap(m_opts.onTap);
    setPressEffect(m_opts.pressable);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void COptionTile::adopt(QWidget *view)
{
    if (!view)
        return;
    // setParent() hides the widget, so show() must follow; a view hidden before it was handed over
    // becomes visible here.
    view->setParent(this);
    // A kit button without a tap would keep the presses from the tile.
    if (auto *tappable = qobject_cast<TappableWidget *>(view); tappable && !tappable->hasTap())
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->show();
}

TextStyle COptionTile::titleStyle() const
{
    const ColoredTextStyles &styles = scheme().textStyles;
    return m_opts.titleStyle == COptionTitleStyleType::bold ? styles.bold16Primary() : styles.regular16Primary();
}

// Sets the runs of m_span again at each call, so they follow the present scheme and texts. The
// reference returned is to that one member, which the next call changes.
const TextBlock &COptionTile::subtitleSpanBlock() const
{
    if (hasSpan())
        m_span.setRuns(m_opts.subtitleSpan(scheme()).flatten(scheme().textStyles.regular14Primary(), texts()));
    else
        m_span.setRuns({});
    return m_span;
}

const TextBlock &COptionTile::subtitleBlock() const { return m_subtitle.block(texts(), scheme().textStyles.regular14Tertiary()); }

COptionTile::Geometry COptionTile::geometryFor(int width) const
{
    Geometry g;
    const QMargins &pad = m_opts.padding;
    const qreal left = pad.left(), right = width - pad.right();
    // isHidden() stays false for a shown view whose tile is not on screen yet, so the row measures
    // correctly before it appears. A hidden view leaves an invalid QSize and takes neither width
    // nor gap.
    const QSize lead = m_opts.leading && !m_opts.leading->isHidden() ? m_opts.leading->sizeHint() : QSize();
    const QSize trail = m_opts.trailing && !m_opts.trailing->isHidden() ? m_opts.trailing->sizeHint() : QSize();
    // At a width of 320 with padding 16, a leading view 40 wide and a trailing one 24 wide, the
    // title runs from 16 + 40 + 16 = 72 to 304 - 16 - 24 = 264. Without a trailing view the right
    // gap stays, and the title ends at 288.
    const qreal titleLeft = left + (lead.isValid() ? lead.width() + optionTileGap : 0);
    const qreal titleRight = right - optionTileGap - (trail.isValid() ? trail.width() : 0);
    // Leaves a positive width to wrap in when the views and gaps use up the row.
    const qreal titleWidth = std::max<qreal>(1, titleRight - titleLeft);
    const qreal titleHeight = m_opts.titleOneLine ? titleBlock().lineSize().height() : titleBlock().heightForWidth(titleWidth);
    const qreal rowHeight = std::max({titleHeight, qreal(lead.isValid() ? lead.height() : 0), qreal(trail.isValid() ? trail.height() : 0)});
    const qreal top = pad.top();
    const qreal middle = top + rowHeight / 2;
    if (lead.isValid())
        g.leading = QRect(static_cast<int>(left), static_cast<int>(std::round(middle - lead.height() / 2.0)), lead.width(), lead.height());
    if (trail.isValid())
        g.trailing = QRect(static_cast<int>(std::round(right - trail.width())), static_cast<int>(std::round(middle - trail.height() / 2.0)),
                           trail.width(), trail.height());
    g.title = QRectF(titleLeft, middle - titleHeight / 2, titleWidth, titleHeight);

    qreal bottom = top + rowHeight;
    const qreal fullWidth = std::max<qreal>(1, right - left);
    // The gap is added once, above whichever subtitle comes first; the two subtitles follow each
    // other with no space between.
    if (hasSpan() || hasSubtitle())
        bottom += optionTileGap;
    if (hasSpan()) {
        const qreal h = subtitleSpanBlock().heightForWidth(fullWidth);
        g.span = QRectF(left, bottom, fullWidth, h);
        bottom += h;
    }
    if (hasSubtitle()) {
        const qreal h = subtitleBlock().heightForWidth(fullWidth);
        g.subtitle = QRectF(left, bottom, fullWidth, h);
        bottom += h;
    }
    g.height = static_cast<int>(std::ceil(bottom + pad.bottom()));
    return g;
}

int COptionTile::heightForWidth(int width) const { return geometryFor(width).height; }

// Mirrors the sums of geometryFor(): a title 100 wide with a leading view 40 wide and padding 16
// asks for 100 + 16 + 40 + 16 + 32 = 204, and at 204 the title gets its 100 back. Rounding up
// keeps a fraction from wrapping it.
QSize COptionTile::sizeHint() const
{
    // A one-line title asks for no more than a usual title would; it is cut to what it gets.
    qreal width = (m_opts.titleOneLine ? std::min<qreal>(titleBlock().lineSize().width(), 240) : titleBlock().lineSize().width()) + optionTileGap;
    if (m_opts.leading && !m_opts.leading->isHidden())
        width += m_opts.leading->sizeHint().width() + optionTileGap;
    if (m_opts.trailing && !m_opts.trailing->isHidden())
        width += m_opts.trailing->sizeHint().width();
    width = std::max({width, hasSpan() ? subtitleSpanBlock().lineSize().width() : 0.0,
                      hasSubtitle() ? subtitleBlock().lineSize().width() : 0.0});
    const int w = static_cast<int>(std::ceil(width)) + m_opts.padding.left() + m_opts.padding.right();
    return {w, heightForWidth(w)};
}

QSize COptionTile::minimumSizeHint() const
{
    int width = m_opts.padding.left() + m_opts.padding.right() + static_cast<int>(optionTileGap) + 48;
    if (m_opts.leading && !m_opts.leading->isHidden())
        width += m_opts.leading->sizeHint().width() + static_cast<int>(optionTileGap);
    if (m_opts.trailing && !m_opts.trailing->isHidden())
        width += m_opts.trailing->sizeHint().width();
    return {width, sizeHint().height()}; // taller when narrower: height for width
}

QPainterPath COptionTile::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(optionTileRadius)); }

void COptionTile::placeViews()
{
    const Geometry g = geometryFor(width());
    if (m_opts.leading)
        m_opts.leading->setGeometry(g.leading);
    if (m_opts.trailing)
        m_opts.trailing->setGeometry(g.trailing);
}

bool COptionTile::event(QEvent *event)
{
    // A leading or trailing view changed its size or was shown or hidden.
    if (event->type() == QEvent::LayoutRequest) {
        // No QLayout is set here to do this work. updateGeometry() passes the new size hint
        // outwards, and placeViews() is still needed because the tile may keep its size and get no
        // resize event.
        updateGeometry();
        placeViews();
        update();
    }
    return TappableWidget::event(event);
}

void COptionTile::resizeEvent(QResizeEvent *event)
{
    TappableWidget::resizeEvent(event);
    placeViews();
}

void COptionTile::languageChanged()
{
    // A title in another language may wrap to another height, which moves the row's middle and the
    // views centred on it without a resize.
    TappableWidget::languageChanged();
    placeViews();
}

void COptionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    paintInk(painter);
    const Geometry g = geometryFor(width());
    if (m_opts.titleOneLine)
        titleBlock().paintLine(painter, g.title);
    else
        titleBlock().paintWrapped(painter, g.title);
    if (hasSpan())
        subtitleSpanBlock().paintWrapped(painter, g.span);
    if (hasSubtitle())
        subtitleBlock().paintWrapped(painter, g.subtitle);
}

} // namespace tovrik_ui
