/*
 * Checks the number picker, the number stepper and the switch, which share one contract: a press
 * reports the wanted value through the callback, and the control itself changes when the caller
 * hands a value back with setValue(). The tests therefore collect reports in a list and look at
 * the shown value separately. They also cover clamping at the ends of the range, layout in whole
 * pixels, the animations between two values, and the colours in the light and dark schemes. The
 * last test mounts the controls together for a screenshot.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/slider/animated_number.h"
#include "tovrik_ui/components/slider/c_count_picker.h"
#include "tovrik_ui/components/slider/c_count_stepper.h"
#include "tovrik_ui/components/switch/c_switch.h"

#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>

using namespace tovrik_ui;

namespace {
class ValueControlsTest : public testsupport::ScreenTest {};

// Delivers the click to the widget itself, at its centre, since no position is given.
void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

TEST_F(ValueControlsTest, PickerClampsEveryStepToTheRangeAndReportsEvenTheSameNumber)
{
    struct Row {
        const char *press;
        int value, minimum, maximum, reported;
    };
    // The step is applied first and the result is then brought into the range: 98 + 5 = 103
    // becomes 100, and 0 - 1 = -1 becomes 5 in the range 5 to 10. The INT_MAX row asks for a step
    // that does not fit in an int, so the sum has to saturate instead of wrapping to a negative
    // number.
    const Row rows[] = {
        {"+5", 98, 1, 100, 100},   {"+20", 98, 1, 100, 100}, {"plus", 98, 1, 100, 99},
        {"+10", 50, 1, 100, 60},   {"minus", 1, 1, 100, 1},  {"plus", 100, 1, 100, 100},
        {"minus", 0, 5, 10, 5},    {"+20", INT_MAX, 0, INT_MAX, INT_MAX},
    };
    for (const Row &r : rows) {
        QList<int> reports;
        auto *picker = mount(new CCountPicker(r.value, [&](int v) { reports << v; }, r.minimum, r.maximum));
        // The quick buttons come in the order +5, +10, +20, which the indices 0, 1 and 2 rely on.
        CButton *button = QString(r.press) == "plus"    ? picker->plusButton()
                          : QString(r.press) == "minus" ? picker->minusButton()
                                                        : picker->quickAddButtons()[QString(r.press) == "+5" ? 0 : QString(r.press) == "+10" ? 1 : 2];
        click(button);
        // Comparing the whole list also proves that one press gives exactly one report, even where
        // clamping leads back to the number already shown.
        EXPECT_EQ(reports, QList<int>({r.reported})) << r.press << " at " << r.value;
        // The picker shows what the caller passes back, not what it reported.
        EXPECT_EQ(picker->value(), r.value);
        // The callback refers to this pass's reports list, so the picker is deleted before the
        // list goes out of scope. It also keeps the pickers from piling up in the window.
        delete picker;
    }
}

TEST_F(ValueControlsTest, PickerLayoutPlusLeftOfTheNumberAndThreeEqualQuickButtons)
{
    auto *picker = mount(new CCountPicker(7, [](int) {}, 1, 99));
    const QRect plus = picker->plusButton()->geometry(), minus = picker->minusButton()->geometry();
    const QRect number = picker->number()->geometry();
    EXPECT_LT(plus.right(), number.left());
    EXPECT_GT(minus.left(), number.right());
    // QRect::right() is left + width - 1, hence the extra - 1 in the distance between two
    // neighbours.
    EXPECT_EQ(number.left() - plus.right() - 1, 16);
    EXPECT_EQ(minus.left() - number.right() - 1, 16);
    const QList<CButton *> quick = picker->quickAddButtons();
    ASSERT_EQ(quick.size(), 3);
    EXPECT_EQ(quick[0]->labelText(), "+5");
    EXPECT_EQ(quick[2]->labelText(), "+20");
    // 284 / 3 is 94.67, so the buttons come out 94 or 95 wide and may differ by 1.
    EXPECT_NEAR(quick[0]->width(), quick[1]->width(), 1); // (300 - 2 × 8) / 3 on whole pixels
    EXPECT_NEAR(quick[1]->width(), quick[2]->width(), 1);
    EXPECT_EQ(quick[1]->geometry().left() - quick[0]->geometry().right() - 1, 8);
    EXPECT_EQ(quick[2]->geometry().right() - quick[0]->geometry().left() + 1, 300); // the box: 300 wide where it fits
    // 64 above and below the box.
    EXPECT_EQ(plus.top() + picker->plusButton()->parentWidget()->y(), 64);
}

TEST_F(ValueControlsTest, StepperEndsAreGreyedAndIgnorePresses)
{
    QList<int> reports;
    auto *stepper = mount(new CCountStepper(1, [&](int v) { reports << v; }, 1, 3, CSurfaceType::selected), 420);
    const CustomColorScheme &s = lightColorScheme();
    // At the minimum: a grey minus that does nothing; the minus square takes the header fill.
    EXPECT_FALSE(stepper->minusButton()->isActive());
    EXPECT_EQ(stepper->minusButton()->iconColor(), s.textDisabled);
    EXPECT_EQ(stepper->minusButton()->fill().rgba(), 0xFF5155D1);
    click(stepper->minusButton());
    EXPECT_TRUE(reports.isEmpty());
    // A scale of 1 shows that the inactive button does not even play the press animation.
    EXPECT_EQ(stepper->minusButton()->pressScale().scale(), 1);

    // The press reports 1 + 1 = 2, but the stepper stays at 1 until setValue(2) below plays the
    // caller's part.
    click(stepper->plusButton());
    EXPECT_EQ(reports, QList<int>({2}));
    stepper->setValue(2);
    EXPECT_TRUE(stepper->minusButton()->isActive());
    EXPECT_EQ(stepper->minusButton()->iconColor(), s.textPrimary);
    click(stepper->minusButton());
    EXPECT_EQ(reports, QList<int>({2, 1}));

    // At the maximum the plus square turns dark and ignores presses.
    stepper->setValue(3);
    EXPECT_EQ(stepper->plusButton()->fill().rgba(), 0xFF3C40AF);
    EXPECT_EQ(stepper->plusButton()->iconColor().rgba(), 0xFFFFFFFF);
    click(stepper->plusButton());
    // Still the two earlier reports: the press at the maximum of 3 added none.
    EXPECT_EQ(reports.size(), 2);
    stepper->setValue(2);
    EXPECT_EQ(stepper->plusButton()->fill().rgba(), 0xFF5155D1);
}

TEST_F(ValueControlsTest, StepperNumberKeepsItsBoxAndFadesToTheNewNumber)
{
    auto *stepper = mount(new CCountStepper(9, [](int) {}, 1, 9999, CSurfaceType::input));
    AnimatedNumber *number = stepper->number();
    EXPECT_EQ(number->width(), CCountStepper::numberWidth);
    EXPECT_EQ(number->x() - stepper->minusButton()->geometry().right() - 1, 6);
    EXPECT_EQ(stepper->plusButton()->x() - number->geometry().right() - 1, 6);
    const int stepperWidth = stepper->width();
    // From 9 to 10 the number gains a digit, which is when a box sized to its text would grow.
    stepper->setValue(10);
    advance(AnimatedNumber::switchMs / 2);
    EXPECT_TRUE(number->isSwitching());
    // The tolerance of 0.12 allows for the size of the animation's steps.
    EXPECT_NEAR(number->progress(), 0.5, 0.12);
    advance(AnimatedNumber::switchMs);
    EXPECT_FALSE(number->isSwitching());
    EXPECT_EQ(number->width(), CCountStepper::numberWidth);
    EXPECT_EQ(stepper->width(), stepperWidth);
}

TEST_F(ValueControlsTest, SwitchReportsTheOppositeOnceAndMovesOnlyWhenGivenTheNewValue)
{
    QList<bool> reports;
    auto *toggle = mount(new CSwitch(false, [&](bool v) { reports << v; }), 420);
    EXPECT_EQ(toggle->size(), QSize(70, 35));
    // The knob of 25 is centred in the height of 35, (35 - 25) / 2 = 5, and rests 4 from the left
    // edge.
    EXPECT_EQ(toggle->knobRect(), QRectF(4, 5, 25, 25));
    click(toggle);
    advance(CSwitch::slideMs);
    EXPECT_EQ(reports, QList<bool>({true}));
    EXPECT_FALSE(toggle->value());
    EXPECT_EQ(toggle->position(), 0); // the caller kept it off: it stays

    toggle->setValue(true);
    advance(CSwitch::slideMs / 2);
    EXPECT_GT(toggle->position(), 0.2);
    EXPECT_LT(toggle->position(), 0.8);
    advance(CSwitch::slideMs / 2);
    EXPECT_EQ(toggle->position(), 1);
    // Switched on, the knob keeps the same 4 from the right edge: it ends at 66, so its left edge
    // has moved from 4 to 41.
    EXPECT_EQ(toggle->knobRect().right(), 70 - 4);
    click(toggle);
    EXPECT_EQ(reports, QList<bool>({true, false}));
}

TEST_F(ValueControlsTest, SwitchColoursOfBothSchemes)
{
    auto *toggle = mount(new CSwitch(false, [](bool) {}));
    struct Row {
        const CustomColorScheme *scheme;
        QColor offTrack;
    };
    const Row rows[] = {{&lightColorScheme(), lightColorScheme().accentGrayTint30()},
                        {&darkColorScheme(), darkColorScheme().surfaceElevated2}};
    for (const Row &r : rows) {
        // The scheme changes on the host while the switch stays mounted, so the switch has to pick
        // up the new colours by itself.
        host().theme().setScheme(*r.scheme);
        EXPECT_EQ(toggle->trackColorFor(false), r.offTrack);
        EXPECT_EQ(toggle->knobColorFor(false), r.scheme->textSecondary);
        EXPECT_EQ(toggle->trackColorFor(true).rgba(), 0xFF5155D1);
        EXPECT_EQ(toggle->knobColorFor(true).rgba(), 0xFFFFFFFF);
        // The switch is off, so the colour in use must be the off colour of the scheme just set.
        EXPECT_EQ(toggle->trackColor(), r.offTrack);
    }
    // Guards the table: if both schemes had the same off colour, the loop could not tell whether
    // the switch followed the change.
    EXPECT_NE(lightColorScheme().accentGrayTint30(), darkColorScheme().surfaceElevated2);
    // Leaves the host on the light scheme instead of the dark one from the last row.
    host().theme().setScheme(lightColorScheme());
}

TEST_F(ValueControlsTest, Screenshot)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(24);
    // The three steppers show the minimum, a value inside the range and the maximum, each on a
    // different surface type, so both end states appear in the picture.
    line->addWidget(new CCountStepper(1, [](int) {}, 1, 9999, CSurfaceType::input));
    line->addWidget(new CCountStepper(42, [](int) {}, 1, 9999, CSurfaceType::selected));
    line->addWidget(new CCountStepper(99, [](int) {}, 1, 99, CSurfaceType::card));
    // The stretch takes up the spare width, which keeps the controls at their own size on the
    // left.
    line->addStretch();
    auto *switches = new QWidget;
    auto *toggles = new QHBoxLayout(switches);
    toggles->setContentsMargins(0, 0, 0, 0);
    toggles->setSpacing(24);
    toggles->addWidget(new CSwitch(false, [](bool) {}));
    toggles->addWidget(new CSwitch(true, [](bool) {}));
    toggles->addStretch();
    mount(new CCountPicker(98, [](int) {}, 1, 100), 420);
    mount(row);
    mount(switches);
    shoot(QStringLiteral("value_controls"));
}

} // namespace
