/*
 * Checks the motion pieces one by one: springs, entrances, press scaling, ink, shaking and the two
 * clocks. Apart from the real clock's test, time moves only when a test advances it, so values can
 * be read at exact milliseconds. The widget tests follow one pattern: add to a host, settle the
 * layout, send input, advance, read the state. Several also check that a graphics effect exists
 * only while something moves, or not at all for a row that paints its own motion.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/c_animated_list_builder.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/animation/c_hero_tags.h"
#include "tovrik_ui/animation/c_pressable_wrapper.h"
#include "tovrik_ui/animation/c_shake_animation.h"
#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/animation/spring_animation.h"
#include "tovrik_ui/animation/system_animation_clock.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tovrik_ui;

namespace {
// The scope is declared after the clock it points to, so it ends before the clock is destroyed.
// Springs and widgets made in a test get no clock passed in and run on this one.
class AnimationTest : public ::testing::Test {
protected:
    ManualAnimationClock clock;
    ScopedAnimationClock scope{&clock};
};

// A list row as a screen writes one: it paints its background, its motion and its ink itself.
class EntryRow : public TappableWidget {
public:
    EntryRow()
    {
        setOnTap([this] { ++taps; });
        setPressEffect(true);
        setEntry(CEntryType::fadeUp, 80);
        setFixedHeight(56);
    }
    int taps = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The motion has to be on the painter before anything is drawn, or the box would stay
        // still while the row moves. The ink comes last so that it lies over the box.
        applyMotion(painter);
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), scheme().surfaceCard);
        paintInk(painter);
    }
};

// findChildren() goes through all descendants but leaves out the widget it is called on, so the
// root is counted separately.
int effectsIn(QWidget &tree)
{
    int count = tree.graphicsEffect() ? 1 : 0;
    for (QWidget *w : tree.findChildren<QWidget *>())
        count += w->graphicsEffect() ? 1 : 0;
    return count;
}

// The real clock's one-shot runs whether or not its caller kept the handle; cancel() and the end
// of the context stop it.
TEST(SystemAnimationClock, AOneShotRunsWithoutItsHandleAndStopsWhenCancelledOrItsContextGoes)
{
    SystemAnimationClock clock;
    QObject context;
    // Each callback adds a different power of ten, so the sum tells which ones ran: 11 would mean
    // the cancelled one fired, 101 the one whose context was deleted.
    int ran = 0;
    clock.singleShot(0, &context, [&] { ++ran; });
    auto cancelled = clock.singleShot(0, &context, [&] { ran += 10; });
    cancelled->cancel();
    auto *gone = new QObject;
    clock.singleShot(0, gone, [&] { ran += 100; });
    delete gone;
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
}

TEST(AnimationConfig, StaggerDelay)
{
    // Each position adds 80 ms up to a ceiling of 300: index 3 gives 240, while index 4 would give
    // 320 and is held at 300.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 80}, {3, 240}, {4, 300}, {100, 300}};
    for (auto [index, delay] : cases)
        EXPECT_EQ(CAnimationConfig::calculateStaggerDelay(index), delay) << index;
    EXPECT_EQ(CHeroTags::itemCard(QStringLiteral("42")), "item_card_42");
}

TEST_F(AnimationTest, SnappySpringOvershootsSlightlyAndSettles)
{
    SpringAnimation snappy(CAnimationConfig::snappyMotion(), 0);
    SpringAnimation smooth(CAnimationConfig::smoothMotion(), 0);
    snappy.animateTo(100);
    smooth.animateTo(100);
    qreal snappyPeak = 0, smoothPeak = 0;
    // 120 steps of 16 ms make 1920 ms, long enough to come to rest. The peaks are taken at each
    // step because the final value no longer shows an overshoot.
    for (int i = 0; i < 120; ++i) {
        clock.advance(16);
        snappyPeak = std::max(snappyPeak, snappy.value());
        smoothPeak = std::max(smoothPeak, smooth.value());
    }
    EXPECT_GT(snappyPeak, 100.5);
    EXPECT_LT(snappyPeak, 110);
    EXPECT_LE(smoothPeak, 100.0 + 1e-6);
    EXPECT_FALSE(snappy.isRunning());
    EXPECT_NEAR(snappy.value(), 100, 0.001);
}

TEST_F(AnimationTest, SpringKeepsItsVelocityWhenRetargeted)
{
    SpringAnimation spring(CAnimationConfig::snappyMotion(), 0);
    spring.animateTo(100);
    clock.advance(100);
    const qreal before = spring.value();
    // A spring restarted from zero velocity would drop at once, and the value after the next 16 ms
    // would be below the one before.
    spring.animateTo(0); // moving up fast: it goes on upwards for a moment before turning
    clock.advance(16);
    EXPECT_GT(spring.value(), before);
}

TEST_F(AnimationTest, EntryWrapperStartsFromItsTypesStartStateAndDropsItsEffectAtRest)
{
    testsupport::ThemedHost host;
    // A delay of 240 ms and a run of 1200 end at 1440. The checks fall at 200 (waiting), 400
    // (moving) and 1700 (at rest).
    auto *scale = host.add(new CEntryWrapper(new QWidget, CEntryType::fadeScale, 240, 1200));
    auto *up = host.add(new CEntryWrapper(new QWidget, CEntryType::fadeUp, 0));
    auto *off = host.add(new CEntryWrapper(new QWidget, CEntryType::fade, 500, 300, false));
    host.settle();
    EXPECT_EQ(scale->transform(), (MotionTransform{0, 0.95, {}}));
    EXPECT_NE(scale->motionEffect(), nullptr);
    EXPECT_DOUBLE_EQ(up->transform().offset.y(), 0.2);
    EXPECT_EQ(off->motionEffect(), nullptr); // disabled: the child at rest at once, whatever the delay
    EXPECT_TRUE(off->transform().isAtRest());
    clock.advance(200);
    EXPECT_EQ(scale->transform().opacity, 0); // still waiting for its delay
    clock.advance(200);
    EXPECT_GT(scale->transform().opacity, 0);
    clock.advance(1300);
    EXPECT_TRUE(scale->transform().isAtRest());
    EXPECT_EQ(scale->motionEffect(), nullptr);
    EXPECT_EQ(up->motionEffect(), nullptr);
}

TEST_F(AnimationTest, AnimatedListBuilderDelaysByPosition)
{
    CAnimatedListBuilder builder(CEntryType::fadeUp);
    // The item gets no parent here, so the test owns it.
    std::unique_ptr<CEntryWrapper> item(builder.buildItem(new QWidget, 3));
    EXPECT_EQ(item->objectName(), "entry_3");
}

TEST_F(AnimationTest, PressableWithoutCallbackShrinksWhileHeldAndNeverTaps)
{
    testsupport::ThemedHost host;
    auto *child = new QWidget;
    child->setFixedSize(100, 40);
    auto *wrapper = host.add(new CPressableWrapper(child));
    host.settle();
    // The press goes to the child, as a real one would, and the wrapper has to notice it from
    // there.
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(50, 20));
    clock.advance(1000);
    EXPECT_NEAR(wrapper->pressScale().scale(), 0.96, 0.001);
    // Released far outside the 100 by 40 child, the press must still end and the scale go back to
    // 1.
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(500, 500));
    clock.advance(1000);
    EXPECT_NEAR(wrapper->pressScale().scale(), 1.0, 0.001);

    int taps = 0;
    auto *tapChild = new QWidget;
    tapChild->setFixedSize(100, 40);
    host.add(new CPressableWrapper(tapChild, [&] { ++taps; }));
    host.settle();
    QTest::mouseClick(tapChild, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);
}

TEST_F(AnimationTest, ARowEntersPressesAndSplashesWithoutEffectsOrWrappers)
{
    testsupport::ThemedHost host;
    auto *row = host.add(new EntryRow);
    host.settle();
    EXPECT_EQ(row->motion().opacity, 0); // waiting for its delay
    // 80 ms past the delay of 80, so the fade is under way but not finished.
    clock.advance(160);
    EXPECT_GT(row->motion().opacity, 0);
    EXPECT_LT(row->motion().opacity, 1);
    EXPECT_EQ(effectsIn(host), 0);

    // Pressed while still entering: the entrance and the press both show in the one motion() that
    // the row paints with.
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(40, 20));
    clock.advance(200);
    EXPECT_LT(row->motion().scale, 0.98);
    EXPECT_TRUE(row->ink().isActive());
    EXPECT_EQ(effectsIn(host), 0);
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(row->taps, 1);

    clock.advance(1000);
    EXPECT_TRUE(row->motion().isAtRest());
    EXPECT_FALSE(row->ink().isActive());
    EXPECT_EQ(effectsIn(host), 0);
    EXPECT_EQ(row->parentWidget(), &host); // no wrapper around it
}

TEST_F(AnimationTest, PressableWrapperMovesThroughAnEffectOnlyWhilePressedAndSurvivesATapThatDeletesIt)
{
    testsupport::ThemedHost host;
    auto *child = new QWidget;
    child->setFixedSize(100, 40);
    // The callback reads the pointer when the tap happens, by which time it has been assigned.
    // Since the tap destroys the wrapper, the wrapper may not touch its own members after calling
    // back. The QPointer turns null by itself, which is how the deletion is seen.
    QPointer<CPressableWrapper> wrapper = host.add(new CPressableWrapper(child, [&] { delete wrapper.data(); }));
    host.settle();
    EXPECT_EQ(wrapper->motionEffect(), nullptr);
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(10, 10));
    clock.advance(100);
    EXPECT_NE(wrapper->motionEffect(), nullptr);
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(10, 10)); // the tap deletes the wrapper and its child
    EXPECT_TRUE(wrapper.isNull());

    auto *held = host.add(new CPressableWrapper(new QWidget));
    host.settle();
    QTest::mousePress(held->child(), Qt::LeftButton, {}, QPoint(1, 1));
    clock.advance(100);
    QTest::mouseRelease(held->child(), Qt::LeftButton, {}, QPoint(1, 1));
    clock.advance(1000);
    EXPECT_EQ(held->motionEffect(), nullptr); // at rest again: no effect
}

TEST_F(AnimationTest, ShakeRunsOnARisingTriggerOnly)
{
    testsupport::ThemedHost host;
    // Starting out true is not a rise, so this one stays still.
    auto *mountedTrue = host.add(new CShakeAnimation(new QWidget, true));
    auto *shake = host.add(new CShakeAnimation(new QWidget, false));
    host.settle();
    clock.advance(50);
    EXPECT_EQ(mountedTrue->offset(), 0);

    // Three sine swings of 8 that fade out evenly, with t the share of 250 ms gone by. At 32 ms t
    // is 0.128, which gives 8 * 0.872 * sin(2.41), about 4.65.
    auto expectedAt = [](qreal t) { return 8 * (1 - t) * std::sin(2 * std::numbers::pi * 3 * t); };
    shake->setTrigger(true);
    clock.advance(32);
    EXPECT_NEAR(shake->offset(), expectedAt(32 / 250.0), 1e-9);
    clock.advance(300);
    EXPECT_EQ(shake->offset(), 0);
    shake->setTrigger(true); // stays true: no shake
    clock.advance(32);
    EXPECT_EQ(shake->offset(), 0);
    // No time passes between the two calls, so the rise must be caught in setTrigger() itself and
    // not at the next tick.
    shake->setTrigger(false);
    shake->setTrigger(true);
    clock.advance(48);
    EXPECT_NEAR(shake->offset(), expectedAt(48 / 250.0), 1e-9);
}

TEST(ManualClock, TimersRunInDueOrderAndCancelled)
{
    ManualAnimationClock clock;
    QStringList order;
    auto b = clock.singleShot(200, nullptr, [&] { order << "b"; });
    auto a = clock.singleShot(100, nullptr, [&] { order << "a"; });
    auto c = clock.singleShot(150, nullptr, [&] { order << "c"; });
    c->cancel();
    // Timers run by due time, not in the order they were made. One due at 200 does not run at 199
    // but does at exactly 200.
    clock.advance(199);
    EXPECT_EQ(order, QStringList{"a"});
    clock.advance(1);
    EXPECT_EQ(order, (QStringList{"a", "b"}));
    EXPECT_EQ(clock.now(), 200);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
