/*
 * Turns an icon's code point and style into a cached glyph run and draws it centred in a box.
 * Painting goes through one lookup that builds a glyph on first use, from the font for its style
 * and size, and stores the offset that centres it. Later paints at the same style, pixel size and
 * code point skip font work. The cache is shared by all callers and keeps its entries for the life
 * of the process.
 */
#include "tovrik_ui/utils/icon_painter.h"

#include "tovrik_ui/theme/font_loader.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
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
    const QString name = family(style);
    // The family must be loaded before Qt resolves the name, or it would substitute another face.
    FontLoader::ensureIconFamilyLoaded(name);
    QFont f(name);
    f.setPixelSize(qMax(1, qRound(size)));
    // Without merging, a code point the icon font lacks is not borrowed from a system font.
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {
// One glyph of the icon font at one size, ready to draw: its glyph run and where its origin lies
// relative to the centre of its square.
struct Glyph {
    QGlyphRun run;
    QPointF fromCentre;
};

const Glyph &glyphFor(CIconStyle style, qreal size, char32_t code)
{
    // Never destroyed, as the text faces: fonts must not outlive the application object.
    static auto &glyphs = *new QHash<quint64, Glyph>;
    const int pixels = qMax(1, qRound(size));
    // Style sits from bit 56, pixel size from bit 32 and the code point below: fill at 24 px is 2
    // << 56 | 24 << 32 | code. Sizes 23.6 and 24.2 both round to 24 and share an entry.
    const quint64 key = (quint64(style) << 56) | (quint64(pixels) << 32) | code;
    auto it = glyphs.constFind(key);
    if (it != glyphs.constEnd())
        return *it;
    const QFont font = IconPainter::font(style, size);
    const QRawFont raw = QRawFont::fromFont(font);
    const QFontMetricsF metrics(font);
    Glyph glyph;
    const QString text = QString::fromUcs4(&code, 1);
    const QList<quint32> indexes = raw.glyphIndexesForString(text);
    if (!indexes.isEmpty()) {
        glyph.run.setRawFont(raw);
        glyph.run.setGlyphIndexes(indexes);
        glyph.run.setPositions({QPointF(0, 0)});
    }
    // Phosphor glyphs fill the em square: centre the em box (ascent + descent) on the square.
    const qreal emHeight = metrics.ascent() + metrics.descent();
    // The origin is on the baseline: ascent 20 and descent 4 put it 8 below the centre (-12 + 20).
    glyph.fromCentre = QPointF(-metrics.horizontalAdvance(text) / 2, -emHeight / 2 + metrics.ascent());
    // A later insertion may move the entries, so the reference must be used before the next
    // lookup, as paint does.
    return *glyphs.insert(key, glyph);
}

void drawGlyph(QPainter &painter, QPointF centre, const Glyph &glyph, const QColor &color)
{
    if (glyph.run.glyphIndexes().isEmpty())
        return;
    painter.setPen(color);
    painter.drawGlyphRun(centre + glyph.fromCentre, glyph.run);
}
} // namespace

void IconPainter::paint(QPainter &painter, const QRectF &box, const IconData &icon, qreal size, const QColor &color)
{
    if (icon.isNull())
        return;
    const QPen pen = painter.pen();
    const QPointF centre = box.center();
    if (icon.style == CIconStyle::duotone) {
        QColor faded = color;
        // Scales the caller's alpha, so a colour at 0.5 gives a lower layer at 0.1.
        faded.setAlphaF(color.alphaF() * 0.2);
        drawGlyph(painter, centre, glyphFor(icon.style, size, icon.codePoint), faded);
        drawGlyph(painter, centre, glyphFor(icon.style, size, icon.codePoint + 1), color);
    } else {
        drawGlyph(painter, centre, glyphFor(icon.style, size, icon.codePoint), color);
    }
    painter.setPen(pen);
}

bool IconPainter::hasGlyph(const IconData &icon)
{
    const QRawFont raw = QRawFont::fromFont(font(icon.style, 24));
    return raw.isValid() && raw.supportsCharacter(icon.codePoint);
}

} // namespace tovrik_ui
