#include "bulk_insert_fixture.h"

#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_success_page.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

using namespace bulkinsert;
using namespace tovrik_ui;

namespace {

// The pixels of `image` inside `box` that stand out from `fill`.
QList<QPoint> inkIn(const QImage &image, const QRect &box, const QColor &fill)
{
    QList<QPoint> ink;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue()) > 90)
                ink.append(QPoint(x, y));
        }
    }
    return ink;
}

// Whether the ink is a hollow frame, as the box of a missing glyph is: (almost) all of it on the
// edges of its own bounds.
bool isBox(const QList<QPoint> &ink)
{
    QRect bounds;
    for (const QPoint &p : ink)
        bounds |= QRect(p, QSize(1, 1));
    const QRect inner = bounds.adjusted(3, 3, -3, -3);
    const auto inside = std::count_if(ink.begin(), ink.end(), [&inner](const QPoint &p) { return inner.contains(p); });
    return inside < ink.size() / 10;
}

class ImportSuccessGlyphTest : public testsupport::ScreenTest {};

// The import's success page draws its celebration with the fonts the program ships: a glyph of
// its own, not the box (or nothing) a machine without a colour emoji font draws for "🎉".
TEST_F(ImportSuccessGlyphTest, TheCelebrationIsDrawnFromTheShippedIconFont)
{
    setTexts(testsupport::appTexts());
    auto *page = mount(new BulkInsertSuccessPage(ImportType::items, 12, 0, {}), 420, 520);
    auto *header = page->findChild<CStatusHeader *>(QStringLiteral("successHeader"));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(IconPainter::hasGlyph(screen_icons::confetti)) << "the shipped icon font has the confetti";

    for (const CustomColorScheme *scheme : {&lightColorScheme(), &darkColorScheme()}) {
        SCOPED_TRACE(scheme->isDark() ? "dark" : "light");
        host().theme().setScheme(*scheme);
        settle();
        const QImage shown = header->grab().toImage();
        const QRectF circle = header->circleRect();
        const QRect glyphArea = circle.adjusted(header->circlePadding(), header->circlePadding(), -header->circlePadding(), -header->circlePadding())
                                    .toAlignedRect();
        // The circle's fill as shown (its tint laid over the page), inside its edge above the glyph.
        const QColor fill = shown.pixelColor(QPointF(circle.center().x(), circle.top() + header->circlePadding() / 2).toPoint());
        const QList<QPoint> ink = inkIn(shown, glyphArea, fill);
        ASSERT_GT(ink.size(), 40) << "something is drawn in the circle";
        EXPECT_FALSE(isBox(ink)) << "the circle shows a box";

        // The same ink as the icon font's confetti drawn alone at that place.
        QImage alone(shown.size(), QImage::Format_ARGB32);
        alone.fill(fill);
        {
            QPainter painter(&alone);
            painter.setRenderHint(QPainter::Antialiasing);
            IconPainter::paint(painter, circle, screen_icons::confetti, 32, scheme->accentColor(CAccentColor::green));
        }
        const QList<QPoint> expected = inkIn(alone, glyphArea, fill);

        const QSet<QPoint> a(ink.begin(), ink.end()), b(expected.begin(), expected.end());
        EXPECT_LE((a - b).size() + (b - a).size(), expected.size() / 20);
    }
    host().theme().setScheme(lightColorScheme());

    shoot(QStringLiteral("import-success-glyph"));
    setTexts(textsOf(AppLocale::cs));
    advance(100);
    shoot(QStringLiteral("import-success-glyph-czech"));
}

} // namespace
