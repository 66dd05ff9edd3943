#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_hero_tags.h"
#include "tovrik_ui/animation/c_heroine_controller.h"
#include "tovrik_ui/animation/c_heroine_wrapper.h"
#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/text/c_small_label.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
// Two pages of a stack, each showing the item card `tag` at another place and size (a list row
// and a detail header), like the item list and the item detail.
class HeroineTest : public ::testing::Test {
protected:
    ManualAnimationClock clock;
    ScopedAnimationClock scope{&clock};
    testsupport::ThemedHost host{lightColorScheme(), 400};
    QStackedWidget *stack = host.add(new QStackedWidget);
    QWidget *list = new QWidget;
    QWidget *detail = new QWidget;
    CHeroineWrapper *small = nullptr;
    CHeroineWrapper *large = nullptr;

    static CHeroineWrapper *card(const QString &tag, QSize size, const QString &text)
    {
        auto *surface = new CSurface(CSurfaceType::card, new CSmallLabel(text));
        surface->setPadding(QMargins(12, 12, 12, 12));
        surface->setFixedSize(size);
        return new CHeroineWrapper(tag, surface);
    }

    void SetUp() override
    {
        auto *l = new QVBoxLayout(list);
        l->setContentsMargins(0, 200, 0, 0);
        small = card(CHeroTags::itemCard(QStringLiteral("42")), {160, 60}, QStringLiteral("Vrtačka"));
        l->addWidget(small, 0, Qt::AlignLeft | Qt::AlignTop);
        l->addStretch();
        auto *d = new QVBoxLayout(detail);
        d->setContentsMargins(20, 0, 0, 0);
        large = card(CHeroTags::itemCard(QStringLiteral("42")), {340, 180}, QStringLiteral("Vrtačka – detail"));
        d->addWidget(large, 0, Qt::AlignLeft | Qt::AlignTop);
        d->addStretch();
        stack->addWidget(list);
        stack->addWidget(detail);
        stack->setFixedHeight(300);
        host.settle();
    }

    QRectF inHost(QWidget *w) { return QRectF(QPointF(w->mapTo(&host, QPoint(0, 0))), QSizeF(w->size())); }

    void navigate(CHeroineController &controller, QWidget *to)
    {
        controller.beginNavigation(stack->currentWidget());
        stack->setCurrentWidget(to);
        controller.completeNavigation(to);
    }
};

QRectF lerp(const QRectF &a, const QRectF &b, qreal t)
{
    return QRectF(a.left() + (b.left() - a.left()) * t, a.top() + (b.top() - a.top()) * t,
                  a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t);
}

TEST_F(HeroineTest, TheCardFliesFromItsOldToItsNewPlaceOnTheSmoothSpring)
{
    CHeroineController controller;
    const QRectF from = inHost(small);
    navigate(controller, detail);
    const QRectF to = inHost(large);
    ASSERT_EQ(controller.flights().size(), 1);
    EXPECT_EQ(controller.flights()[0].tag, "item_card_42");
    EXPECT_EQ(controller.flights()[0].rect, from);
    // Both cards are hidden behind the flight and keep their room.
    EXPECT_TRUE(large->isInFlight());
    EXPECT_FALSE(large->child()->isVisible());
    EXPECT_EQ(inHost(large), to);
    ASSERT_NE(controller.overlay(), nullptr);
    EXPECT_EQ(controller.overlay()->geometry(), host.rect());

    const SpringSimulation spring(CAnimationConfig::smoothMotion(), 0, 1, 0);
    qint64 elapsed = 0;
    for (qint64 step : {48, 112, 160, 176}) {
        clock.advance(step);
        elapsed += step;
        const qreal t = spring.x(elapsed / 1000.0);
        const QRectF rect = controller.flights()[0].rect;
        const QRectF expected = lerp(from, to, t);
        EXPECT_NEAR(rect.left(), expected.left(), 1e-6) << elapsed;
        EXPECT_NEAR(rect.top(), expected.top(), 1e-6) << elapsed;
        EXPECT_NEAR(rect.width(), expected.width(), 1e-6) << elapsed;
        EXPECT_NEAR(rect.height(), expected.height(), 1e-6) << elapsed;
    }
    EXPECT_GT(controller.flights()[0].progress, 0.9); // most of the way after 500 ms, no overshoot
    EXPECT_LE(controller.flights()[0].progress, 1.0);

    int landed = 0;
    QObject::connect(&controller, &CHeroineController::landed, [&] { ++landed; });
    clock.advance(1500);
    EXPECT_TRUE(controller.flights().isEmpty());
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(controller.overlay(), nullptr);
    EXPECT_TRUE(large->child()->isVisible());
    EXPECT_FALSE(small->isInFlight());
}

TEST_F(HeroineTest, OnlyTagsShownOnceOnBothPagesFly)
{
    CHeroineController controller;
    // The same tag twice on the new page, and a tag the new page lacks: neither flies.
    detail->layout()->addWidget(card(QStringLiteral("item_card_7"), {40, 40}, QStringLiteral("A")));
    detail->layout()->addWidget(card(QStringLiteral("item_card_7"), {40, 40}, QStringLiteral("B")));
    list->layout()->addWidget(card(QStringLiteral("item_card_7"), {40, 40}, QStringLiteral("C")));
    list->layout()->addWidget(card(QStringLiteral("item_card_9"), {40, 40}, QStringLiteral("D")));
    host.settle();
    navigate(controller, detail);
    ASSERT_EQ(controller.flights().size(), 1);
    EXPECT_EQ(controller.flights()[0].tag, "item_card_42");

    // Navigating back while it flies lands it at once and flies the other way.
    navigate(controller, list);
    ASSERT_EQ(controller.flights().size(), 1);
    EXPECT_TRUE(large->isInFlight() && small->isInFlight());
    EXPECT_EQ(controller.flights()[0].rect, inHost(large));
    clock.advance(1500);
    EXPECT_TRUE(small->child()->isVisible());

    // A navigation that was never begun flies nothing.
    stack->setCurrentWidget(detail);
    controller.completeNavigation(detail);
    EXPECT_TRUE(controller.flights().isEmpty());
}

// The new page's element may show a moment after the page (its data read later): it still flies
// when it shows within the arrival window, and not after it.
TEST_F(HeroineTest, AnElementShowingShortlyAfterThePageStillFlies)
{
    for (const qint64 late : {qint64(100), qint64(CHeroineController::arrivalWindowMs + 50)}) {
        SCOPED_TRACE(late);
        CHeroineController controller;
        large->hide();
        host.settle();
        navigate(controller, detail);
        EXPECT_TRUE(controller.flights().isEmpty());
        clock.advance(late);
        large->show();
        host.settle();
        const bool inTime = late < CHeroineController::arrivalWindowMs;
        ASSERT_EQ(controller.flights().size(), inTime ? 1 : 0);
        if (inTime) {
            EXPECT_EQ(controller.flights()[0].rect, inHost(small));
            EXPECT_TRUE(large->isInFlight());
        }
        clock.advance(1500);
        stack->setCurrentWidget(list);
        host.settle();
    }
}

// A black disc as large as fits, centred: drawn stretched it would show as an ellipse.
class Disc : public QWidget {
public:
    explicit Disc(QSize size) { setFixedSize(size); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const int d = std::min(width(), height());
        painter.drawEllipse(QRectF((width() - d) / 2.0, (height() - d) / 2.0, d, d));
    }
};

// The flying picture keeps the aspect of each element's look while its rectangle passes from a
// wide row to a taller card: a round mark stays round (its text would otherwise look squeezed).
TEST_F(HeroineTest, TheFlyingPictureKeepsItsAspect)
{
    const QString tag = CHeroTags::itemCard(QStringLiteral("disc"));
    // In the cards' places: the disc flies alone.
    static_cast<QVBoxLayout *>(list->layout())->insertWidget(0, new CHeroineWrapper(tag, new Disc({160, 60})), 0, Qt::AlignLeft);
    static_cast<QVBoxLayout *>(detail->layout())->insertWidget(0, new CHeroineWrapper(tag, new Disc({340, 180})), 0, Qt::AlignLeft);
    small->hide();
    large->hide();
    host.settle();
    CHeroineController controller;
    navigate(controller, detail);
    ASSERT_EQ(controller.flights().size(), 1);
    for (int frame = 0; frame < 4; ++frame) {
        clock.advance(60);
        const QRectF rect = controller.flights()[0].rect;
        QImage shown(controller.overlay()->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        controller.overlay()->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        // The discs of both looks (dark on the looks' light background).
        QRect painted;
        for (int y = int(rect.top()); y < int(rect.bottom()); ++y)
            for (int x = int(rect.left()); x < int(rect.right()); ++x)
                if (qAlpha(shown.pixel(x, y)) > 128 && qGray(shown.pixel(x, y)) < 128)
                    painted |= QRect(x, y, 1, 1);
        ASSERT_FALSE(painted.isEmpty()) << frame;
        EXPECT_LE(std::abs(painted.width() - painted.height()), 2)
            << frame << ": " << painted.width() << " x " << painted.height() << " in " << rect.width() << " x " << rect.height();
    }
}

TEST_F(HeroineTest, ScreenshotMidFlight)
{
    CHeroineController controller;
    navigate(controller, detail);
    clock.advance(160);
    host.repaint();
    testsupport::saveScreenshot(host, QStringLiteral("heroine_flight_midway"), QStringLiteral("light"));
    SUCCEED();
}

} // namespace
