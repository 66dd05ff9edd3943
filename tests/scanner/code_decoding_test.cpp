#include "scanner/camera_frame.h"
#include "scanner/code_decoding.h"
#include "scanner/cover_fit.h"
#include "support/scanning/test_frames.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace scanner;
using testsupport::codeFrame;
using testsupport::DrawnCode;

namespace {

QStringList textsIn(const QImage &image, const std::optional<QRect> &crop = std::nullopt)
{
    const CameraFrame frame = CameraFrame::fromImage(image);
    QStringList texts;
    for (const DetectedCode &code : decodeCodes(frame.luminance(), crop))
        texts << code.rawText.value_or(QStringLiteral("<none>"));
    return texts;
}

} // namespace

// Greyscale and RGB pictures are read where their pixels lie; every layout decodes the same.
TEST(CodeDecoding, ReadsEachPixelLayoutInPlace)
{
    const QImage rgb32 = codeFrame({{QStringLiteral("ITEM-0042"), {640, 360}}});
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8,
                                        QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_RGBA8888}) {
        SCOPED_TRACE(format);
        const QImage image = rgb32.convertToFormat(format);
        const CameraFrame frame = CameraFrame::fromImage(image);
        EXPECT_EQ(frame.luminance().data, image.constBits());
        EXPECT_EQ(textsIn(image), QStringList{QStringLiteral("ITEM-0042")});
    }
    // A format without such a layout is turned into greyscale once.
    const CameraFrame indexed = CameraFrame::fromImage(rgb32.convertToFormat(QImage::Format_RGB16));
    EXPECT_EQ(indexed.luminance().layout, PixelLayout::gray);
}

TEST(CodeDecoding, NothingWithoutAReadableCode)
{
    EXPECT_TRUE(textsIn(testsupport::emptyFrame()).isEmpty());

    // A band across the middle of a level-L code, beyond what its error correction restores.
    QImage damaged = codeFrame({{QStringLiteral("ITEM-0042"), {640, 360}, 300}});
    ASSERT_EQ(textsIn(damaged), QStringList{QStringLiteral("ITEM-0042")});
    QPainter painter(&damaged);
    painter.fillRect(QRect(490 + 60, 210 + 110, 180, 80), Qt::white);
    painter.end();
    EXPECT_TRUE(textsIn(damaged).isEmpty());
}

TEST(CodeDecoding, OutsideInputComesBackAsItIs)
{
    const QString odd = QStringLiteral("'; DROP TABLE items; -- <b>é</b>\n") + QString(300, u'x');
    EXPECT_EQ(textsIn(codeFrame({{odd, {640, 360}, 500}})), QStringList{odd});
}

TEST(CodeDecoding, CodesComeInReadingOrder)
{
    struct Case {
        const char *name;
        QList<DrawnCode> codes;
        QStringList expected;
    };
    const QList<Case> cases{
        {"a row, the right code a little higher", {{"B", {900, 330}, 180}, {"A", {300, 380}, 180}}, {"A", "B"}},
        {"a column", {{"low", {640, 560}, 180}, {"high", {640, 160}, 180}}, {"high", "low"}},
        {"two rows of two",
         {{"4", {900, 560}, 160}, {"1", {300, 150}, 160}, {"3", {320, 540}, 160}, {"2", {880, 170}, 160}},
         {"1", "2", "3", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textsIn(codeFrame(c.codes)), c.expected);
    }
}

TEST(CodeDecoding, AFrameFullOfCodesGivesEachOfThem)
{
    // A sheet of small labels: columns × rows codes of one side; copies of one code count apart.
    const auto sheet = [](int columns, int rows, int side, bool copies) {
        QList<DrawnCode> codes;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QString text = copies && row == 0 ? QStringLiteral("COPY") : QStringLiteral("L-%1-%2").arg(row).arg(column);
                codes.append({text, {160 + column * (testsupport::kFrameWidth - 320) / std::max(1, columns - 1), 90 + row * (testsupport::kFrameHeight - 180) / std::max(1, rows - 1)}, side});
            }
        }
        return codes;
    };
    struct Case {
        const char *name;
        QList<DrawnCode> codes;
    };
    const QList<Case> cases{
        {"eight", sheet(4, 2, 130, false)},
        {"sixteen", sheet(4, 4, 120, false)},
        {"sixteen, a row of copies", sheet(4, 4, 120, true)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const DrawnCode &code : c.codes)
            expected << code.text;
        QStringList read = textsIn(codeFrame(c.codes));
        read.sort();
        expected.sort();
        EXPECT_EQ(read, expected);
    }
}

// The window of a portrait view over a landscape frame: the cover fit crops the frame's sides, so
// a window across most of the view's width covers only the frame's middle.
TEST(CodeDecoding, TheDetectionWindowIsMappedThroughTheCoverFit)
{
    const QSize frame(1280, 720);
    const CoverFit fit = CoverFit::of(frame, QSizeF(400, 800));
    EXPECT_NEAR(fit.scale, 800.0 / 720, 1e-9);
    EXPECT_NEAR(fit.offset.x(), (400 - 1280 * 800.0 / 720) / 2, 1e-9);
    const QRect crop = fit.viewToFrame(QRectF(50, 250, 300, 300), frame);
    for (const auto &[edge, expected] : {std::pair{crop.left(), 505}, {crop.top(), 225}, {crop.width(), 270}, {crop.height(), 270}})
        EXPECT_NEAR(edge, expected, 1);
    EXPECT_TRUE(fit.viewToFrame(QRectF(0, 820, 100, 100), frame).isEmpty());

    // A plain stretch of the window to the frame would take in x 160 to 1120 and both codes.
    const QImage image = codeFrame({{QStringLiteral("inside"), {640, 360}, 200}, {QStringLiteral("outside"), {300, 360}, 180}});
    EXPECT_EQ(textsIn(image), (QStringList{QStringLiteral("outside"), QStringLiteral("inside")}));
    EXPECT_EQ(textsIn(image, crop), QStringList{QStringLiteral("inside")});
    EXPECT_TRUE(textsIn(image, QRect()).isEmpty());
}
