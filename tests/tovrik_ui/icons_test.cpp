#include "support/icon_font_names.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
int inkPixels(const IconData &icon)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    IconPainter::paint(painter, QRectF(0, 0, 48, 48), icon, 40, Qt::black);
    painter.end();
    int ink = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    return ink;
}
} // namespace

TEST(Icons, KitCodePointsMatchTheIconFontsOwnTableAndDraw)
{
    const QHash<QString, testsupport::IconFontGlyph> &table = testsupport::iconFontGlyphs();
    ASSERT_GT(table.size(), 1000);
    for (const CIcons::Named &named : CIcons::all()) {
        ASSERT_TRUE(table.contains(QLatin1String(named.name))) << named.name;
        EXPECT_EQ(named.icon.codePoint, table[QLatin1String(named.name)].codePoint) << named.name;
        EXPECT_TRUE(IconPainter::hasGlyph(named.icon)) << named.name;
        EXPECT_GT(inkPixels(named.icon), 20) << named.name;
        // Every style family draws the same code point; duotone puts the next one on top.
        for (CIconStyle style : {CIconStyle::regular, CIconStyle::bold, CIconStyle::fill, CIconStyle::duotone})
            EXPECT_TRUE(IconPainter::hasGlyph(named.icon.inStyle(style))) << named.name << int(style);
        EXPECT_EQ(table[QLatin1String(named.name)].duotoneUpper, named.icon.codePoint + 1) << named.name;
    }
}

TEST(Icons, DifferentGlyphsDrawDifferently)
{
    // Guards against every code point falling back to one replacement glyph.
    QImage a(32, 32, QImage::Format_ARGB32_Premultiplied), b(32, 32, QImage::Format_ARGB32_Premultiplied);
    for (auto [image, icon] : {std::pair{&a, CIcons::caretUp}, std::pair{&b, CIcons::caretDown}}) {
        image->fill(Qt::transparent);
        QPainter p(image);
        IconPainter::paint(p, QRectF(0, 0, 32, 32), icon, 24, Qt::black);
    }
    EXPECT_NE(a, b);
    // The caret up is the caret down turned upside down: about as much ink, mirrored.
    EXPECT_LT(std::abs(inkPixels(CIcons::caretUp) - inkPixels(CIcons::caretDown)), 10);
}
