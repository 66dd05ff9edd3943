/*
 * Steps a waving text through its run on a hand-moved clock and reads each letter's offset at
 * chosen moments. The first test follows two full runs and the pause between them, then hides and
 * shows the widget; the second checks that the lift fits inside the height the widget already has.
 * The fixture's clock must be in scope before a text is made, and the host goes first at teardown
 * because members are destroyed in reverse order.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/feedback/c_animated_text.h"
#include "tovrik_ui/theme/text_styles.h"

#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
class AnimatedTextTest : public ::testing::Test {
protected:
    ManualAnimationClock clock{10};
    ScopedAnimationClock scope{&clock};
    testsupport::ThemedHost host;

    // Which letters are off the line now.
    static QList<int> lifted(const CAnimatedText &text)
    {
        QList<int> out;
        for (int i = 0; i < text.letters().size(); ++i) {
            if (text.letterOffset(i) != 0)
                out.append(i);
        }
        return out;
    }
};

TEST_F(AnimatedTextTest, LettersRiseOneAfterAnotherThenRestASecondAndRunAgain)
{
    // "č" written as c and a combining caron is still one letter.
    auto *text = host.add(new CAnimatedText(QStringLiteral("Tisknu c\u030C"), CAnimatedTextType::wavy));
    host.settle();
    ASSERT_EQ(text->letters().size(), 8);
    const int step = CAnimatedText::stepMs, letter = CAnimatedText::letterMs;
    EXPECT_EQ(text->runMs(), 7 * step + letter);

    // Times inside a run count from its start. The clock moves by differences, so the moments must
    // be asked for in rising order. The last one is 1 ms short of the pause's end, and the next
    // call's at(0) crosses into the new run.
    auto checkRunFrom = [&](qint64 start) {
        auto at = [&](qint64 t) { clock.advance(start + t - clock.now()); };
        at(0);
        EXPECT_TRUE(text->isRunning()) << start;
        EXPECT_TRUE(lifted(*text).isEmpty());
        // Letter k peaks half a letter after it starts, alone at the top of the wave.
        for (int k : {0, 3, 6}) {
            at(k * step + letter / 2);
            EXPECT_EQ(lifted(*text), QList<int>{k}) << start << " " << k;
            EXPECT_DOUBLE_EQ(text->letterOffset(k), -text->amplitude());
        }
        at(6 * step + letter / 2 + step / 2); // two neighbours share the wave
        EXPECT_EQ(lifted(*text), (QList<int>{6, 7}));
        // Upward offsets are negative, so the greater one is nearer the line.
        EXPECT_GT(text->letterOffset(7), text->letterOffset(6)); // 6 already falling, 7 still rising
        at(text->runMs());
        EXPECT_FALSE(text->isRunning());
        EXPECT_TRUE(lifted(*text).isEmpty());
        at(text->runMs() + CAnimatedText::pauseMs - 1);
        EXPECT_FALSE(text->isRunning());
    };
    checkRunFrom(0);
    checkRunFrom(text->runMs() + CAnimatedText::pauseMs);

    // Hidden, it stops; shown again, it starts over.
    text->hide();
    clock.advance(5000);
    EXPECT_FALSE(text->isRunning());
    // A hidden text must leave no timer behind to wake it.
    EXPECT_EQ(clock.pendingTimers(), 0);
    text->show();
    EXPECT_TRUE(text->isRunning());
}

TEST_F(AnimatedTextTest, ReservesTheLiftSoTheLineNeverMoves)
{
    auto *text = host.add(new CAnimatedText(QStringLiteral("Generuji štítky…"), CAnimatedTextType::wavy,
                                            AppTextStyles::bold16()));
    host.settle();
    const QSize before = text->size();
    EXPECT_EQ(text->amplitude(), 4);
    EXPECT_GE(before.height(), QFontMetrics(AppTextStyles::bold16().font()).height() + 4);
    clock.advance(text->runMs() / 2);
    EXPECT_FALSE(lifted(*text).isEmpty());
    EXPECT_EQ(text->size(), before);
    host.shoot(QStringLiteral("animated_text_midrun"));
}

} // namespace
