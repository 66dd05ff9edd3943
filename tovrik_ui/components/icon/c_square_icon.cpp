/*
 * Sizes and paints a glyph on a tinted square or circle. The size hint and the painting both start
 * from metrics(), so the two agree. The size is kept as an index, which lets a subclass with a
 * size enum of its own use the same table.
 */
#include "tovrik_ui/components/icon/c_square_icon.h"

#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

QString toString(CSquareIconSize size)
{
    // Indexed by the enum's value, so the order here must match its declaration.
    static const char *names[] = {"small", "medium", "large"};
    return QStringLiteral("CSquareIconSize.") + QLatin1String(names[static_cast<int>(size)]);
}

CSquareIcon::Metrics CSquareIcon::metrics(int sizeIndex)
{
    switch (sizeIndex) {
    case 0: return {8, 20};
    case 2: return {16, 32};
    // Medium, and also an index not listed above: 2 * 12 + 24 makes an outer side of 48.
    default: return {12, 24};
    }
}

CSquareIcon::CSquareIcon(IconData icon, CAccentColor accent, CSquareIconSize size, bool isCircle, QWidget *parent)
    : CSquareIcon(icon, accent, static_cast<int>(size), isCircle, parent)
{
}

CSquareIcon::CSquareIcon(IconData icon, CAccentColor accent, int sizeIndex, bool isCircle, QWidget *parent)
    : KitWidget(parent), m_icon(icon), m_accent(accent), m_sizeIndex(sizeIndex), m_isCircle(isCircle)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CSquareIcon::sizeHint() const
{
    const int s = static_cast<int>(metrics(m_sizeIndex).outer());
    return {s, s};
}

void CSquareIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const Metrics m = metrics(m_sizeIndex);
    // Centred, so a widget larger than its hint keeps the shape at its own size in the middle.
    const QRectF box((width() - m.outer()) / 2, (height() - m.outer()) / 2, m.outer(), m.outer());
    if (m_isCircle) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.accentTint20For(m_accent));
        painter.drawEllipse(box);
    } else {
        BoxPainter::paintBox(painter, box, CornerRadii::all(12), s.accentTint20For(m_accent));
    }
    IconPainter::paint(painter, box, m_icon, m.glyph, s.accentColor(m_accent));
}

} // namespace tovrik_ui
