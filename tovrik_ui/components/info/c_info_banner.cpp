/*
 * Lays out and paints a framed hint with an icon, a title, an optional message and optional bullet
 * lines. places() holds the geometry: arrange() returns its height, paintEvent() paints into its
 * rectangles, and the header's rectangle accessors read from it. Texts are measured and painted
 * through the same style methods, so the wrapped lines fit the space kept for them. A change to a
 * variant's look may touch places(), the style methods and the painting alike.
 */
#include "tovrik_ui/components/info/c_info_banner.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal minimalPadding = 12, minimalIcon = 16, minimalGap = 8;
// bulletIndent equals the icon square's side of 2 * 8 + 20 = 36 plus the squareGap of 12, so the
// bullet marks start level with the title's left edge.
constexpr qreal padding = 16, squarePadding = 8, squareGlyph = 20, squareGap = 12, bulletsGap = 12, bulletIndent = 48,
                bulletTop = 4;
const QString bulletMark = QStringLiteral("• ");
} // namespace

QString toString(CInfoBannerVariant variant)
{
    static const char *names[] = {"minimal", "standard", "prominent"};
    return QStringLiteral("CInfoBannerVariant.") + QLatin1String(names[static_cast<int>(variant)]);
}

CInfoBanner::CInfoBanner(Options o, QWidget *parent)
    : ArrangedWidget(parent), m_icon(o.icon), m_title(std::move(o.title)), m_message(std::move(o.message)),
      m_accent(o.accentColor), m_variant(o.variant)
{
    for (const UiText &bullet : o.bullets)
        m_bullets.append(ShownText(bullet));
}

qreal CInfoBanner::borderWidth() const { return m_variant == CInfoBannerVariant::prominent ? 2 : 1; }

// The minimal variant drops bullets even when some were given. Both places() and paintEvent() ask
// here, so that space is kept exactly when lines are painted.
bool CInfoBanner::showsBullets() const { return m_variant != CInfoBannerVariant::minimal && !m_bullets.isEmpty(); }

TextStyle CInfoBanner::titleStyle() const
{
    const TextStyle base = m_variant == CInfoBannerVariant::minimal ? AppTextStyles::regular14() : AppTextStyles::bold14();
    return base.copyWith(scheme().accentColor(m_accent));
}

TextStyle CInfoBanner::messageStyle() const
{
    const ColoredTextStyles &t = scheme().textStyles;
    return m_variant == CInfoBannerVariant::minimal ? t.regular14Tertiary() : t.regular14Secondary();
}

CInfoBanner::Places CInfoBanner::places(int width) const
{
    Places p;
    const bool minimal = m_variant == CInfoBannerVariant::minimal;
    // The frame counts towards the inset: 1 + 12 = 13 for minimal, 1 + 16 = 17 for standard, 2 +
    // 16 = 18 for prominent.
    const qreal inset = borderWidth() + (minimal ? minimalPadding : padding);
    const qreal lead = minimal ? minimalIcon : squarePadding * 2 + squareGlyph;
    const qreal textLeft = inset + lead + (minimal ? minimalGap : squareGap);
    // For standard at width 300, textLeft is 17 + 36 + 12 = 65, which leaves 300 - 17 - 65 = 218
    // for the text.
    const qreal textWidth = std::max<qreal>(0, width - inset - textLeft);
    const qreal titleHeight = m_title.block(texts(), titleStyle()).heightForWidth(textWidth);
    const bool hasMessage = !m_message.text().isUnset();
    const qreal messageHeight = hasMessage ? m_message.block(texts(), messageStyle()).heightForWidth(textWidth) : 0;
    const qreal columnHeight = titleHeight + messageHeight;
    // The minimal row is aligned to the top, the others centred.
    const qreal rowHeight = std::max(lead, columnHeight);
    // Half of what the column leaves free in the row goes above it: a column of 20 beside the
    // square of 36 starts 8 below the inset. When the column is the taller one it starts at the
    // inset, and the square is centred instead.
    const qreal columnTop = inset + (minimal ? 0 : (rowHeight - columnHeight) / 2);
    p.icon = QRectF(inset, inset + (minimal ? 0 : (rowHeight - lead) / 2), lead, lead);
    p.title = QRectF(textLeft, columnTop, textWidth, titleHeight);
    // Without a message the rectangle stays null, which is what paintEvent() tests.
    if (hasMessage)
        p.message = QRectF(textLeft, p.title.bottom(), textWidth, messageHeight);
    qreal bottom = inset + rowHeight;
    if (showsBullets()) {
        // bottom moves down as the lines are stacked: the first starts 12 + 4 = 16 below the row,
        // and each later one 4 below the line before it.
        bottom += bulletsGap;
        const qreal markWidth = mark().lineSize().width();
        const qreal bulletLeft = inset + bulletIndent + markWidth;
        const qreal bulletWidth = std::max<qreal>(0, width - inset - bulletLeft);
        for (const ShownText &bullet : m_bullets) {
            bottom += bulletTop;
            // The mark's line is the least height, so a bullet whose text measures less still has
            // room for its mark.
            const qreal h = std::max(mark().lineSize().height(), bullet.block(texts(), messageStyle()).heightForWidth(bulletWidth));
            p.bullets.append(QRectF(bulletLeft, bottom, bulletWidth, h));
            bottom += h;
        }
    }
    // The top's inset is repeated at the bottom, and the sum is rounded up so that a fraction does
    // not cut off the last line.
    p.height = int(std::ceil(bottom + inset));
    return p;
}

// Refills the one shared block in the message style, so that the mark has the same size and colour
// as the text after it.
const TextBlock &CInfoBanner::mark() const
{
    m_mark.setText(bulletMark, messageStyle());
    return m_mark;
}

int CInfoBanner::arrange(int width, bool) const { return places(width).height; }

void CInfoBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const QColor accent = s.accentColor(m_accent);
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(cornerRadius()), s.accentTint10For(m_accent),
                         s.accentTint30For(m_accent), borderWidth());
    const Places p = places(width());
    if (m_variant == CInfoBannerVariant::minimal) {
        IconPainter::paint(painter, p.icon, m_icon, minimalIcon, accent);
    } else {
        BoxPainter::paintBox(painter, p.icon, CornerRadii::all(12), s.accentTint20For(m_accent));
        IconPainter::paint(painter, p.icon, m_icon, squareGlyph, accent);
    }
    m_title.block(texts(), titleStyle()).paintWrapped(painter, p.title);
    if (!p.message.isNull())
        m_message.block(texts(), messageStyle()).paintWrapped(painter, p.message);
    if (showsBullets()) {
        const TextBlock &m = mark();
        const qreal markWidth = m.lineSize().width();
        // places() made one rectangle for each bullet, in the same order and under the same
        // showsBullets() test, so one index serves both lists.
        for (int i = 0; i < p.bullets.size(); ++i) {
            const QRectF r = p.bullets[i];
            // The rectangle covers only the text, so the mark goes into the markWidth to its left,
            // level with the first line.
            m.paintLine(painter, QRectF(r.left() - markWidth, r.top(), markWidth, m.lineSize().height()));
            m_bullets[i].block(texts(), messageStyle()).paintWrapped(painter, r);
        }
    }
}

} // namespace tovrik_ui
