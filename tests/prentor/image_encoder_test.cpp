#include "prentor/image_encoder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace prentor;

namespace {

// 32 x 16, transparent, with a black 8 x 4 block in the top-left corner and mid-grey elsewhere
// in the top row.
QImage sample()
{
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, 8, 4, Qt::black);
    painter.fillRect(8, 0, 24, 1, QColor(100, 100, 100));
    painter.fillRect(8, 1, 24, 1, QColor(160, 160, 160));
    return image;
}

} // namespace

TEST(ImageEncoderTest, ThresholdsOverWhiteForTopModels)
{
    const EncodedImage encoded = ImageEncoder::encode(sample(), PrintDirection::top, 384);
    EXPECT_EQ(encoded.cols, 32);
    EXPECT_EQ(encoded.rows, 16);
    EXPECT_EQ(encoded.bytesPerRow(), 4);
    EXPECT_TRUE(encoded.isBlack(0, 0));
    EXPECT_TRUE(encoded.isBlack(7, 3));
    EXPECT_FALSE(encoded.isBlack(8, 3));
    EXPECT_TRUE(encoded.isBlack(20, 0));  // grey 100 is dark
    EXPECT_FALSE(encoded.isBlack(20, 1)); // grey 160 is light
    EXPECT_FALSE(encoded.isBlack(20, 8)); // transparent prints as paper
    EXPECT_EQ(encoded.lines[0], QByteArray::fromHex("ffffffff"));
    EXPECT_TRUE(encoded.isBlankLine(10));
}

TEST(ImageEncoderTest, RotatesClockwiseForLeftModelsAndFitsThePrinthead)
{
    const EncodedImage rotated = ImageEncoder::encode(sample(), PrintDirection::left, 96);
    EXPECT_EQ(rotated.cols, 16);
    EXPECT_EQ(rotated.rows, 32);
    // Clockwise: the top-left block moves to the top-right corner.
    EXPECT_TRUE(rotated.isBlack(15, 0));
    EXPECT_TRUE(rotated.isBlack(12, 7));
    EXPECT_FALSE(rotated.isBlack(0, 0));

    // An application label (40 x 30 mm at 8 dots/mm) on a 96-dot head: scaled down to 96 wide.
    QImage label(320, 240, QImage::Format_RGB32);
    label.fill(Qt::white);
    const EncodedImage fitted = ImageEncoder::encode(label, PrintDirection::left, 96);
    EXPECT_EQ(fitted.cols, 96);
    EXPECT_EQ(fitted.rows, 128);
    // Narrower than the head: never scaled up.
    EXPECT_EQ(ImageEncoder::encode(label, PrintDirection::top, 1600).cols, 320);
}
