/*
 * Draws the flags as plain shapes scaled to the box, without image files. The code is compared at
 * each paint and must match exactly, in lower case: "en-GB" gets the globe. A flag is painted
 * through a rounded clip, and the same path is then stroked as its border.
 */
#include "tovrik/presentation/dialogs/sheets/components/language_flag.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace tovrik {

namespace {

// The flags' own colours: part of their design, the same in every theme.
struct FlagColours {
    QRgb white, red, blue;
};
constexpr FlagColours czech{0xFFFFFFFF, 0xFFD7141A, 0xFF11457E};
constexpr FlagColours british{0xFFFFFFFF, 0xFFC8102E, 0xFF012169};

void paintCzech(QPainter &p, const QRectF &r)
{
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2), QColor::fromRgba(czech.white));
    p.fillRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2), QColor::fromRgba(czech.red));
    QPainterPath wedge;
    wedge.moveTo(r.topLeft());
    // The tip reaches half the width. The wedge is filled last because it covers the left part of
    // both stripes.
    wedge.lineTo(r.left() + r.width() / 2, r.center().y());
    wedge.lineTo(r.bottomLeft());
    wedge.closeSubpath();
    p.fillPath(wedge, QColor::fromRgba(czech.blue));
}

void paintBritish(QPainter &p, const QRectF &r)
{
    p.fillRect(r, QColor::fromRgba(british.blue));
    // Widths are in thirtieths of the height, so the white cross of 10 under the red one of 6
    // leaves a white edge of 2 on each side.
    const qreal unit = r.height() / 30;
    const auto diagonals = [&](qreal width, QRgb color) {
        p.setPen(QPen(QColor::fromRgba(color), width * unit));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
    };
    // White goes under the narrower red, and the upright cross comes afterwards to cover the
    // middle of the diagonals. Line ends that stick out past the corners are cut by the caller's
    // clip.
    diagonals(6, british.white);
    diagonals(2, british.red);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(r.center().x() - 5 * unit, r.top(), 10 * unit, r.height()), QColor::fromRgba(british.white));
    p.fillRect(QRectF(r.left(), r.center().y() - 5 * unit, r.width(), 10 * unit), QColor::fromRgba(british.white));
    p.fillRect(QRectF(r.center().x() - 3 * unit, r.top(), 6 * unit, r.height()), QColor::fromRgba(british.red));
    p.fillRect(QRectF(r.left(), r.center().y() - 3 * unit, r.width(), 6 * unit), QColor::fromRgba(british.red));
}

} // namespace

LanguageFlag::LanguageFlag(QString languageCode, QWidget *parent) : KitWidget(parent), m_code(std::move(languageCode))
{
    setFixedSize(sizeHint());
}

void LanguageFlag::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, 31 × 23 in all, so the 1 wide border fits inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_code != QLatin1String("cs") && m_code != QLatin1String("en")) {
        // The 24 glyph is centred in the fixed width of 32, which leaves 4 on each side.
        tovrik_ui::IconPainter::paint(painter, QRectF(4, 0, 24, 24), screen_icons::globeBold, 24,
                                        scheme().textPrimary); // "globe"
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(box, 4, 4);
    painter.setClipPath(clip);
    if (m_code == QLatin1String("cs"))
        paintCzech(painter, box);
    else
        paintBritish(painter, box);
    // The clip has to go first, or it would cut off the outer half of the border.
    painter.setClipping(false);
    painter.setPen(QPen(scheme().divider, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
}

} // namespace tovrik
