#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/text_block.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "tovrik_ui/utils/wrap_mode.h"

#include "support/screen/themed_host.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
const QString kNote = QStringLiteral("Spare batteries, a tape measure and the screwdrivers sit in the kitchen drawer.");
}

TEST(TextBlock, LaysOutOnlyWhenTextFaceOrWidthChange)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    TextBlock block(kNote, AppTextStyles::regular14().copyWith(Qt::black));
    const qreal height = block.heightForWidth(200);
    block.paintWrapped(painter, QRectF(0, 0, 200, height));
    block.lineSize();
    EXPECT_EQ(block.layoutCount(), 2); // the wrap at 200 and the natural line

    block.setText(kNote, AppTextStyles::regular14().copyWith(Qt::red)); // another colour: no layout
    block.paintWrapped(painter, QRectF(0, 0, 200, height));
    block.paintLine(painter, QRectF(0, 0, 1000, 20));
    EXPECT_EQ(block.layoutCount(), 2);

    block.heightForWidth(120); // a second width is laid out once and kept beside the first
    block.heightForWidth(200);
    block.heightForWidth(120);
    EXPECT_EQ(block.layoutCount(), 3);

    block.setText(kNote, AppTextStyles::bold14()); // another face
    block.lineSize();
    EXPECT_EQ(block.layoutCount(), 1);
    block.setText(kNote + QLatin1Char('!'), AppTextStyles::bold14()); // another text
    EXPECT_EQ(block.layoutCount(), 0);
}

TEST(TextBlock, MeasuresAndCutsOneLine)
{
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const TextStyle label = AppTextStyles::bold16().copyWith(Qt::black);
    TextBlock block(QStringLiteral("Uložit změny"), label);
    const QSizeF natural = block.lineSize();
    // The advance, and the room the last glyph reaches past it: the text fits its own width.
    const qreal overhang = std::max<qreal>(0, -label.metrics().rightBearing(u'y'));
    EXPECT_EQ(natural.width(), std::ceil(label.metrics().horizontalAdvance(QStringLiteral("Uložit změny")) + overhang));
    EXPECT_EQ(block.lineCount(natural.width()), 1);
    const TextBlock kept(QStringLiteral("Where the item is kept"), AppTextStyles::regular14());
    EXPECT_EQ(kept.lineCount(kept.lineSize().width()), 1);
    EXPECT_EQ(natural.height(), std::ceil(label.metrics().height()));
    EXPECT_NEAR(block.paintLine(painter, QRectF(0, 0, 400, 40)), natural.width(), 1);
    EXPECT_LE(block.paintLine(painter, QRectF(0, 0, 50, 40)), 50); // cut with an ellipsis

    // Runs of several styles share one line; an empty block keeps the height of a line.
    TextBlock rich;
    rich.setRuns({{QStringLiteral("Položky: "), AppTextStyles::regular14()}, {QStringLiteral("128"), AppTextStyles::bold14()}});
    EXPECT_EQ(rich.plainText(), "Položky: 128");
    EXPECT_GT(rich.lineSize().width(), TextBlock(QStringLiteral("Položky: "), AppTextStyles::regular14()).lineSize().width());
    EXPECT_GT(TextBlock().lineSize().height(), 0);
}

// A megabyte without a space on one line (a name pasted into a row) is measured and drawn from
// the start that any screen can show, cut with "…", instead of laid out whole for seconds.
TEST(TextBlock, AMegabyteOnOneLineIsLaidOutFromItsStart)
{
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const TextStyle style = AppTextStyles::regular14().copyWith(Qt::black);
    const QString huge(1 << 20, QLatin1Char('x'));
    const qreal most = 2049 * style.metrics().horizontalAdvance(QLatin1Char('x')) + style.metrics().horizontalAdvance(QChar(0x2026)) + 2;
    TextBlock block(huge, style);
    EXPECT_LE(block.lineSize().width(), most);
    EXPECT_LE(block.paintLine(painter, QRectF(0, 0, 300, 40)), 300);
    TextBlock rich;
    rich.setRuns({{QStringLiteral("Name: "), AppTextStyles::bold14()}, {huge, style}});
    EXPECT_LE(rich.lineSize().width(), most);
    EXPECT_EQ(rich.layoutCount(), 1);
}

// Wrapped, a megabyte (without a blank, or of words) is laid out as its first 16384 characters
// and "…" are, and a view limited to a few lines cuts it from there: the history shows old and
// new values whole, and an imported one of a megabyte held the window for minutes.
TEST(TextBlock, AWrappedMegabyteIsLaidOutFromItsStart)
{
    const TextStyle style = AppTextStyles::regular14();
    for (const QString &huge : {QString(1 << 20, QLatin1Char('x')), QStringLiteral("drawer ").repeated((1 << 20) / 7)}) {
        SCOPED_TRACE(huge.left(8).toStdString());
        const TextBlock block(huge, style);
        const TextBlock start(huge.first(16384) + QChar(0x2026), style);
        EXPECT_EQ(block.lineCount(300), start.lineCount(300));
        EXPECT_EQ(block.heightForWidth(300), start.heightForWidth(300));
        EXPECT_EQ(block.plainText(), huge);

        testsupport::ThemedHost host;
        auto *view = host.add(TextSpanView::plain(huge, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true));
        view->setMaxLines(3);
        host.settle();
        EXPECT_NEAR(view->heightForWidth(300), 3 * start.heightForWidth(300) / start.lineCount(300), 2);
    }
}

// A run is long only between places a line may break: a hyphenated code still breaks at its
// hyphens (labels and cards kept their look), a run without any place to break does not.
TEST(TextBlock, ALongRunIsOneWithNoPlaceToBreak)
{
    const struct {
        const char *text;
        bool longRun;
    } cases[] = {{"A-VERY-LONG-CODE-THAT-WRAPS-0004", false},
                 {"Spare batteries in the kitchen drawer", false},
                 {"0b6f3c1e5d2a4c8b9f1e0b6f3c1e", true},
                 {"See 0b6f3c1e5d2a4c8b9f1e0b6f3c1e", true},
                 {"short", false}};
    for (const auto &c : cases)
        EXPECT_EQ(holdsLongRun(QString::fromLatin1(c.text), 13), c.longRun) << c.text;
}

TEST(TextBlock, WrapsWhereItMeasured)
{
    // A token longer than the width breaks anywhere, both when measured and when painted.
    const QString token = QString(QStringLiteral("0b6f3c1e5d2a4c8b9f1e")).repeated(6);
    TextBlock block(token, AppTextStyles::regular14());
    const int lines = block.lineCount(200);
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(block.heightForWidth(200), lines * AppTextStyles::regular14().metrics().height(), lines + 1.0);

    testsupport::ThemedHost host;
    auto *view = host.add(TextSpanView::plain(token, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true));
    host.settle();
    EXPECT_EQ(view->height(), qRound(view->block().heightForWidth(view->width())));
}
