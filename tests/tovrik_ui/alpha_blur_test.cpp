#include "tovrik_ui/utils/alpha_blur.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tovrik_ui;

namespace {

// The blur written the plain way: every pixel the mean of the window around it (zero beyond the
// edges), across and then down, three times.
QImage referenceBlur(QImage image, qreal sigma)
{
    const int half = std::max(1, static_cast<int>(std::round((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    const int w = image.width(), h = image.height();
    for (int pass = 0; pass < 3; ++pass) {
        for (int across = 1; across >= 0; --across) {
            const QImage source = image.copy();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    int sum = 0;
                    for (int k = -half; k <= half; ++k) {
                        const int sx = across ? x + k : x, sy = across ? y : y + k;
                        if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                            sum += source.constScanLine(sy)[sx];
                    }
                    image.scanLine(y)[x] = static_cast<uchar>(sum / (2 * half + 1));
                }
            }
        }
    }
    return image;
}

TEST(AlphaBlurTest, MatchesThePlainMeanOfEveryWindow)
{
    struct Case {
        int width, height;
        qreal sigma;
    };
    // Odd widths leave padding at the end of each row; a window wider than the picture reaches
    // past both edges at once.
    for (const Case &c : {Case{13, 7, 2.0}, Case{40, 23, 5.3}, Case{3, 9, 6.0}, Case{64, 64, 0.6}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " sigma " << c.sigma);
        QImage picture(c.width, c.height, QImage::Format_Alpha8);
        picture.fill(0);
        unsigned seed = 7;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.scanLine(y)[x] = static_cast<uchar>((seed = seed * 1103515245 + 12345) >> 24);
        const QImage expected = referenceBlur(picture, c.sigma);
        blurAlpha(picture, c.sigma);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(picture.constScanLine(y)[x], expected.constScanLine(y)[x]) << "at " << x << "," << y;
    }
}

} // namespace
