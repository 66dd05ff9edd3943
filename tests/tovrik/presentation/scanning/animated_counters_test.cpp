/*
 * Checks the scanner overlay's count chip and its button row on a mounted screen. The chip test
 * steps time forward with advance() and reads the scale of the wrapper around the chip's content,
 * so the switch is judged by its course as well as its end.
 */
#include "support/screen/screen_test.h"
#include "tovrik/presentation/components/scanner/animated_counters.h"
#include "tovrik/presentation/components/scanner/scanner_overlay.h"
#include "tovrik_ui/animation/motion_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/extra/c_chip.h"

using namespace tovrik;

class AnimatedCountersTest : public testsupport::ScreenTest {};

// A new count scales its chip in over 150 ms, overshooting on the way; the same count is still.
TEST_F(AnimatedCountersTest, ANewCountSwitchesTheContent)
{
    auto *chip = mount(new AnimatedScannedCountChip(QStringLiteral("Scanned 1"), 1));
    chip->setValue(QStringLiteral("Scanned 1"), 1);
    EXPECT_FALSE(chip->isSwitching());

    chip->setValue(QStringLiteral("Scanned 2"), 2);
    ASSERT_TRUE(chip->isSwitching());
    auto *layer = qobject_cast<tovrik_ui::MotionWrapper *>(chip->content()->parentWidget());
    ASSERT_NE(layer, nullptr);
    qreal largest = 0;
    // With a 150 ms switch this takes ten steps, 160 ms in all, so some sample falls in the
    // overshoot.
    for (int ms = 0; ms < CountSwitcher::switchMs; ms += 16) {
        advance(16);
        largest = std::max(largest, layer->transform().scale);
    }
    advance(50);
    EXPECT_FALSE(chip->isSwitching());
    EXPECT_GT(largest, 1.0);
    EXPECT_EQ(layer->transform().scale, 1.0);
    EXPECT_EQ(chip->count(), 2);
    // A single remaining chip shows that the outgoing one was removed.
    EXPECT_EQ(chip->findChildren<tovrik_ui::CChip *>().size(), 1);
}

TEST_F(AnimatedCountersTest, TheButtonRowSharesItsWidthEqually)
{
    // The long text would claim far more than half of 420 if the row followed its buttons'
    // contents.
    auto *wide = new tovrik_ui::CButton(tovrik_ui::CButtonType::secondary, tovrik_ui::CButtonSize::large, QString(200, u'W'));
    auto *narrow = new tovrik_ui::CButton(tovrik_ui::CButtonType::primary, tovrik_ui::CButtonSize::large, QStringLiteral("OK"));
    mount(scannerButtonRow({wide, narrow}), 420);
    EXPECT_EQ(wide->width(), narrow->width());
}
