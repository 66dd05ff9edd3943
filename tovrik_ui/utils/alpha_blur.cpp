#include "tovrik_ui/utils/alpha_blur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovrik_ui {

namespace {

// Half the width of each box pass for a Gaussian of `sigma`.
int boxHalfWidth(qreal sigma)
{
    return std::max(1, static_cast<int>(std::round((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
}

} // namespace

int blurAlphaReach(qreal sigma)
{
    return 3 * boxHalfWidth(sigma);
}

// Three passes of a box blur approximate a Gaussian; each pass of width w adds a variance of
// (w² − 1) / 12. The vertical half of a pass runs down all columns at once, row by row, so that
// it reads the picture in memory order.
void blurAlpha(QImage &img, qreal sigma)
{
    const int half = boxHalfWidth(sigma);
    const int width = 2 * half + 1;
    const int w = img.width(), h = img.height();
    uchar *bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    std::vector<int> line(w);
    std::vector<uchar> source(static_cast<std::size_t>(stride) * h);
    std::vector<int> sums(w);
    // Every sum a pass can meet, divided by the pass's width (a look-up is cheaper than a division).
    std::vector<uchar> quotient(255 * width + 1);
    for (std::size_t sum = 0; sum < quotient.size(); ++sum)
        quotient[sum] = static_cast<uchar>(sum / width);
    for (int pass = 0; pass < 3; ++pass) {
        for (int j = 0; j < h; ++j) {
            uchar *row = bits + j * stride;
            std::copy(row, row + w, line.begin());
            int sum = 0;
            for (int i = 0; i < half && i < w; ++i)
                sum += line[i];
            for (int i = 0; i < w; ++i) {
                const int add = i + half, sub = i - half - 1;
                sum += (add < w) ? line[add] : 0;
                sum -= (sub >= 0) ? line[sub] : 0;
                row[i] = quotient[sum];
            }
        }
        std::copy(bits, bits + source.size(), source.begin());
        std::fill(sums.begin(), sums.end(), 0);
        for (int i = 0; i < half && i < h; ++i) {
            const uchar *row = source.data() + i * stride;
            for (int x = 0; x < w; ++x)
                sums[x] += row[x];
        }
        for (int i = 0; i < h; ++i) {
            const int add = i + half, sub = i - half - 1;
            if (add < h) {
                const uchar *row = source.data() + add * stride;
                for (int x = 0; x < w; ++x)
                    sums[x] += row[x];
            }
            if (sub >= 0) {
                const uchar *row = source.data() + sub * stride;
                for (int x = 0; x < w; ++x)
                    sums[x] -= row[x];
            }
            uchar *out = bits + i * stride;
            for (int x = 0; x < w; ++x)
                out[x] = quotient[sums[x]];
        }
    }
}

} // namespace tovrik_ui
