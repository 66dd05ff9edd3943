// One frame of 200 kit buttons and 200 wrapped multi-line text blocks, painted by the kit's widgets
// (QWidget::render of their host), against plain QPainter drawing the same rounded boxes and the
// same texts laid out beforehand, at the same places, in the same run. Prints the ratio of the two;
// the goal is at most 2x.
//
// Also the first paint of a screen-like grid of cards of a few sizes with their shadows, with every
// cached picture dropped before each paint (as in the program's first frame).

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "ratio_reporter.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextLayout>

#include <algorithm>
#include <iostream>
#include <iterator>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tovrik_ui;

namespace {

constexpr int kCount = 200;
// This bench's ratio on the kit as it was before its theme link, text blocks and glyph caches
// (the median of five runs of both kits, one after the other, on the same machine).
constexpr double kRatioBefore = 1.76;
constexpr int kColumns = 4;
constexpr int kWidth = 4 * 300;

const QString kParagraph = QStringLiteral(
    "Kitchen drawer %1: the spare batteries, a tape measure and the screwdrivers sit here, "
    "next to the candles for power cuts.");

// The kit's frame: a themed host with the buttons in a grid above the text blocks. Neither frame
// fills a page background, so the figures are those of the boxes and texts themselves.
class KitFrame : public QWidget {
public:
    KitFrame()
    {
        AppTheme::install(this, lightColorScheme());
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(8, 8, 8, 8);
        grid->setSpacing(8);
        for (int i = 0; i < kCount; ++i) {
            auto *button = new CButton(i % 2 ? CButtonType::secondary : CButtonType::primary, CButtonSize::medium,
                                       QStringLiteral("Save item %1").arg(i), [] {});
            grid->addWidget(button, i / kColumns, i % kColumns);
            buttons.append(button);
        }
        const int firstTextRow = kCount / kColumns;
        for (int i = 0; i < kCount; ++i) {
            auto *text = TextSpanView::plain(kParagraph.arg(i),
                                             [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true);
            grid->addWidget(text, firstTextRow + i / kColumns, i % kColumns);
            texts.append(text);
        }
        setFixedWidth(kWidth);
        resize(kWidth, grid->heightForWidth(kWidth));
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
        QApplication::processEvents();
        resize(kWidth, grid->heightForWidth(kWidth));
        QApplication::processEvents();
    }

    QList<CButton *> buttons;
    QList<TextSpanView *> texts;
};

// The same frame drawn straight with QPainter: boxes and texts prepared once, drawn per frame.
class PlainFrame {
public:
    explicit PlainFrame(const KitFrame &kit)
    {
        const CustomColorScheme &s = lightColorScheme();
        QFont label(QStringLiteral("Nunito"));
        label.setPixelSize(16);
        label.setWeight(QFont::Bold);
        QFont body(QStringLiteral("Nunito"));
        body.setPixelSize(14);
        for (int i = 0; i < kit.buttons.size(); ++i) {
            const QRectF box = kit.buttons[i]->geometry();
            Box b;
            b.path.addRoundedRect(box, 12, 12);
            b.fill = i % 2 ? s.surfaceElevated : s.primary;
            b.color = i % 2 ? s.textPrimary : s.onPrimary;
            b.layout = layOut(QStringLiteral("Save item %1").arg(i), label, box.width() - 24);
            const QRectF natural = b.layout->boundingRect();
            b.origin = QPointF(box.center().x() - b.layout->lineAt(0).naturalTextWidth() / 2,
                               box.center().y() - natural.height() / 2);
            m_boxes.push_back(std::move(b));
        }
        for (int i = 0; i < kit.texts.size(); ++i) {
            const QRectF box = kit.texts[i]->geometry();
            Text t;
            t.layout = layOut(kParagraph.arg(i), body, box.width());
            t.origin = box.topLeft();
            t.color = s.textSecondary;
            m_texts.push_back(std::move(t));
        }
    }

    void paint(QImage &image) const
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const Box &b : m_boxes) {
            painter.fillPath(b.path, b.fill);
            painter.setPen(b.color);
            b.layout->draw(&painter, b.origin);
            painter.setPen(Qt::NoPen);
        }
        for (const Text &t : m_texts) {
            painter.setPen(t.color);
            t.layout->draw(&painter, t.origin);
        }
    }

private:
    static std::unique_ptr<QTextLayout> layOut(const QString &text, const QFont &font, qreal width)
    {
        auto layout = std::make_unique<QTextLayout>(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        return layout;
    }

    struct Box {
        QPainterPath path;
        QColor fill, color;
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
    };
    struct Text {
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
        QColor color;
    };
    std::vector<Box> m_boxes;
    std::vector<Text> m_texts;
};

KitFrame *kitFrame = nullptr;

// A screen of cards as the items page shows a returning user's register: rows of cards of a few
// sizes, each casting the light scheme's shadow.
class CardGrid : public QWidget {
public:
    CardGrid()
    {
        AppTheme::install(this, lightColorScheme());
        const QSize sizes[] = {{272, 180}, {272, 212}, {560, 120}, {180, 96}};
        int x = 24, y = 24, rowHeight = 0;
        for (int i = 0;; ++i) {
            const QSize size = sizes[i % std::size(sizes)];
            if (x + size.width() > kWidth - 24) {
                x = 24;
                y += rowHeight + 24;
                rowHeight = 0;
            }
            if (y >= kHeight - 24)
                break;
            auto *card = new CSurface(CSurfaceType::card, nullptr, this);
            card->setGeometry(QRect(QPoint(x, y), size));
            ++cards;
            x += size.width() + 24;
            rowHeight = std::max(rowHeight, size.height());
        }
        resize(kWidth, kHeight);
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
        QApplication::processEvents();
    }

    static constexpr int kWidth = 1280, kHeight = 800;
    int cards = 0;
};

CardGrid *cardGrid = nullptr;

void BM_ColdCardGridFirstPaint(benchmark::State &state)
{
    // Painted at the screen's pixel ratio, as the window would be (QT_SCALE_FACTOR=2 for a 2x screen).
    const qreal dpr = cardGrid->devicePixelRatioF();
    QImage image(QSize(CardGrid::kWidth, CardGrid::kHeight) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    for (auto _ : state) {
        QPixmapCache::clear();
        image.fill(Qt::white);
        cardGrid->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cards"] = cardGrid->cards;
    state.counters["pixel ratio"] = dpr;
}
BENCHMARK(BM_ColdCardGridFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KitFrame(benchmark::State &state)
{
    QImage image(kitFrame->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        kitFrame->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PlainPainterFrame(benchmark::State &state)
{
    const PlainFrame plain(*kitFrame);
    QImage image(kitFrame->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plain.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_PlainPainterFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_KitFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    KitFrame frame;
    kitFrame = &frame;
    CardGrid grid;
    cardGrid = &grid;
    if (const QString dir = qEnvironmentVariable("ORDOVA_BENCH_FRAMES"); !dir.isEmpty()) {
        // Both frames as pictures, to see that they draw the same.
        QImage kit(frame.size(), QImage::Format_ARGB32_Premultiplied);
        kit.fill(Qt::white);
        frame.render(&kit, QPoint(), QRegion(), QWidget::DrawChildren);
        kit.save(dir + QStringLiteral("/kit_frame.png"));
        QImage plain(frame.size(), QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::white);
        PlainFrame(frame).paint(plain);
        plain.save(dir + QStringLiteral("/plain_frame.png"));
        QImage cards(grid.size(), QImage::Format_ARGB32_Premultiplied);
        cards.fill(Qt::white);
        grid.render(&cards, QPoint(), QRegion(), QWidget::DrawChildren);
        cards.save(dir + QStringLiteral("/card_grid.png"));
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("A frame of 200 kit buttons and 200 wrapped texts / the same drawn with plain QPainter", "BM_KitFrame",
                        "BM_PlainPainterFrame", 2);
    std::cout << "The same ratio before the kit's theme link, text blocks and glyph caches: " << kRatioBefore << "x" << std::endl;
    kitFrame = nullptr;
    cardGrid = nullptr;
    benchmark::Shutdown();
    return 0;
}
