#include "tovrik_ui/utils/icon_painter.h"

#include "tovrik_ui/theme/font_loader.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

namespace tovrik_ui {

QString IconPainter::family(CIconStyle style)
{
    switch (style) {
    case CIconStyle::regular: return QStringLiteral("PhosphorRegular");
    case CIconStyle::bold: return QStringLiteral("PhosphorBold");
    case CIconStyle::fill: return QStringLiteral("PhosphorFill");
    case CIconStyle::duotone: return QStringLiteral("PhosphorDuotone");
    }
    return QStringLiteral("PhosphorRegular");
}

QFont IconPainter::font(CIconStyle style, qreal size)
{
    FontLoader::ensureLoaded();
    QFont f(family(style));
    f.setPixelSize(qMax(1, qRound(size)));
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {
void drawGlyph(QPainter &painter, const QRectF &box, char32_t code, const QFont &font, const QColor &color)
{
    const QString text = QString::fromUcs4(&code, 1);
    const QFontMetricsF metrics(font);
    // Phosphor glyphs fill the em square: centre the em box (ascent + descent) in the target box.
    const qreal emHeight = metrics.ascent() + metrics.descent();
    const qreal x = box.center().x() - metrics.horizontalAdvance(text) / 2;
    const qreal baseline = box.center().y() - emHeight / 2 + metrics.ascent();
    painter.setPen(color);
    painter.setFont(font);
    painter.drawText(QPointF(x, baseline), text);
}
} // namespace

void IconPainter::paint(QPainter &painter, const QRectF &box, const IconData &icon, qreal size, const QColor &color)
{
    if (icon.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = font(icon.style, size);
    const QRectF square(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
    if (icon.style == CIconStyle::duotone) {
        QColor faded = color;
        faded.setAlphaF(color.alphaF() * 0.2);
        drawGlyph(painter, square, icon.codePoint, f, faded);
        drawGlyph(painter, square, icon.codePoint + 1, f, color);
    } else {
        drawGlyph(painter, square, icon.codePoint, f, color);
    }
    painter.restore();
}

bool IconPainter::hasGlyph(const IconData &icon)
{
    const QRawFont raw = QRawFont::fromFont(font(icon.style, 24));
    return raw.isValid() && raw.supportsCharacter(icon.codePoint);
}

} // namespace tovrik_ui
