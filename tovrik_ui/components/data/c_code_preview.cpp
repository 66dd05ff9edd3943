/*
 * Lays out and paints a card with a header (icon, title, copy icon) above a block of monospaced
 * text. The other rectangles build on headerHeight(), and paintEvent() draws into them using the
 * widget's present width. arrange() repeats the same sums for a width passed to it in order to
 * find the total height, so a change of spacing must be made in both places.
 */
#include "tovrik_ui/components/data/c_code_preview.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal headerPadH = 16, headerPadV = 8, codePreviewIconSize = 16, titleGap = 8, bodyPadding = 16;
// The copy icon: a small icon button's glyph (16) in 4 pixels of padding.
constexpr qreal copyPadding = 4, copyBox = codePreviewIconSize + 2 * copyPadding;
const TextStyle monoStyle{QStringLiteral("Roboto Mono"), 400, CCodePreview::fontSize, std::nullopt};
} // namespace

CCodePreview::CCodePreview(const QString &content, const UiText &title, IconData icon, QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_content(monoStyle, lineHeight), m_title(title), m_icon(icon)
{
    m_content.setText(content);
}

qreal CCodePreview::headerHeight() const
{
    const qreal title = m_title.block(texts(), scheme().textStyles.regular14Tertiary()).lineSize().height();
    return 2 * headerPadV + std::max({codePreviewIconSize, title, copyBox});
}

QRectF CCodePreview::headerRect() const
{
    const QRectF box = contentBox(width(), {});
    return QRectF(box.left(), box.top(), box.width(), headerHeight());
}

QRectF CCodePreview::contentRect() const
{
    const QRectF header = headerRect();
    // A header narrower than both paddings, 32 in all, would otherwise give a negative width.
    const qreal w = std::max<qreal>(0, header.width() - 2 * bodyPadding);
    return QRectF(header.left() + bodyPadding, header.bottom() + bodyPadding, w, m_content.heightForWidth(w));
}

QRectF CCodePreview::copyIconRect() const
{
    const QRectF header = headerRect();
    // The box keeps the same side padding as the icon on the left: with the header's right edge at
    // 300 it spans 260 to 284.
    return QRectF(header.right() - headerPadH - copyBox, header.center().y() - copyBox / 2, copyBox, copyBox);
}

int CCodePreview::arrange(int width, bool) const
{
    const QRectF box = contentBox(width, {});
    const qreal header = headerHeight();
    const qreal body = m_content.heightForWidth(std::max<qreal>(0, box.width() - 2 * bodyPadding));
    // The sum must reach past the bottom of contentRect() by the lower padding and the border.
    // With the box at 2, a header of 40 and text 100.5 high it is 2 + 40 + 32 + 100.5 + 2 = 176.5,
    // rounded up to 177 so that the last pixel row is not lost.
    return int(std::ceil(box.top() + header + 2 * bodyPadding + body + CSurface::borderWidth));
}

void CCodePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const CustomColorScheme &s = scheme();
    const QRectF header = headerRect();
    // Painted after the surface, since it covers the top part of the panel.
    BoxPainter::paintBox(painter, header, CornerRadii::top(12), s.surfaceInput);
    const QRectF inner = header.adjusted(headerPadH, headerPadV, -headerPadH, -headerPadV);
    IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - codePreviewIconSize / 2, codePreviewIconSize, codePreviewIconSize), m_icon, codePreviewIconSize,
                       s.textTertiary);
    const qreal titleLeft = inner.left() + codePreviewIconSize + titleGap;
    // The title's space ends where the copy icon's box begins, and in a very narrow card it
    // shrinks to 0 instead of going negative.
    m_title.block(texts(), s.textStyles.regular14Tertiary())
        .paintLine(painter, QRectF(titleLeft, inner.top(), std::max<qreal>(0, copyIconRect().left() - titleLeft), inner.height()));
    IconPainter::paint(painter, copyIconRect(), CIcons::copy, codePreviewIconSize, s.textTertiary);
    m_content.paint(painter, contentRect(), s.textPrimary);
}

} // namespace tovrik_ui
