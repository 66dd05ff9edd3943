#include "support/screen/themed_host.h"

#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/buttons/c_glass_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
constexpr QRgb primary = 0xFF5155D1;

class KeyboardTest : public ::testing::Test {
protected:
    ManualAnimationClock clock;
    ScopedAnimationClock scope{&clock};
    testsupport::ThemedHost host{lightColorScheme(), 960};

    // Shows the window active, with the focus nowhere (activation gives it to the first widget).
    void activate()
    {
        host.settle();
        host.activateWindow();
        QApplication::setActiveWindow(&host);
        testsupport::drainEvents();
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
    }
    void press(int key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &host;
        QTest::keyClick(target, Qt::Key(key));
        testsupport::drainEvents();
    }
    // The colour `widget` shows at `point` (its own coordinates) in the window.
    QRgb pixel(QWidget *widget, QPointF point)
    {
        return host.grab().toImage().pixel(widget->mapTo(&host, point.toPoint()));
    }
};

TEST_F(KeyboardTest, TabReachesEveryComponentAndEachShowsTheRing)
{
    int toggled = -1, removed = 0;
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setSpacing(12);
    auto *button = new CButton(CButtonType::secondary, CButtonSize::medium, QStringLiteral("Uložit"), [] {});
    auto *colored = new CColoredIconButton(CColoredButtonType::large, QColor::fromRgba(0xFF42AF8B), CIcons::close, [] {});
    auto *glass = new CGlassButton(CIcons::close, QStringLiteral("Zpět"), CGlassButtonSize::medium, [] {});
    auto *icon = new CIconButton(CIcons::close, [] {});
    const QColor green = QColor::fromRgba(0xFF42AF8B); // an indicator the ring can be told from
    auto *toggle = new CMultiToggleButton({QStringLiteral("Položky"), QStringLiteral("Štítky")}, 0, [&](int i) { toggled = i; },
                                          {.selectionColors = {green, green}});
    auto *chip = new CFilterChip(QStringLiteral("sklep"), [&] { ++removed; });
    auto *primaryButton = new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("Hotovo"), [] {});
    for (QWidget *w : std::initializer_list<QWidget *>{button, colored, glass, icon, toggle, chip, primaryButton})
        h->addWidget(w, 0, Qt::AlignTop);
    h->addStretch();
    host.add(row);
    activate();
    ASSERT_EQ(toggle->buttonRects().size(), 2);

    // Where each one's ring lies: 1 pixel inside the outline of what has the focus.
    struct Stop {
        const char *name;
        QWidget *widget;
        QPointF ring;
    };
    const QRectF option = toggle->buttonRects()[0];
    const QRectF close = chip->closeRect();
    const Stop stops[] = {
        {"button", button, {1, button->height() / 2.0}},
        {"coloured icon button", colored, {1, colored->height() / 2.0}},
        {"glass button", glass, {1, glass->height() / 2.0}},
        {"icon button", icon, {1, icon->height() / 2.0}},
        {"multi-toggle option", toggle, {option.left() + 1, option.center().y()}},
        {"filter chip's close button", chip, {close.left() + 1, close.center().y()}},
    };
    for (const Stop &stop : stops)
        EXPECT_NE(pixel(stop.widget, stop.ring), primary) << stop.name << ": a ring without focus";

    button->setFocus(Qt::TabFocusReason);
    testsupport::drainEvents();
    for (const Stop &stop : stops) {
        EXPECT_EQ(QApplication::focusWidget(), stop.widget) << stop.name;
        EXPECT_EQ(pixel(stop.widget, stop.ring), primary) << stop.name;
        press(Qt::Key_Tab);
    }

    // Arrows move between the toggle's options, Space picks one; the chip's close runs from the keyboard.
    toggle->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    EXPECT_EQ(toggle->focusedOption(), 1);
    EXPECT_EQ(toggled, -1); // moving does not choose
    const QRectF second = toggle->buttonRects()[1];
    EXPECT_EQ(pixel(toggle, {second.left() + 1, second.center().y()}), primary);
    press(Qt::Key_Right); // stays on the last
    EXPECT_EQ(toggle->focusedOption(), 1);
    press(Qt::Key_Space);
    EXPECT_EQ(toggled, 1);
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    EXPECT_EQ(toggled, 0);

    chip->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    press(Qt::Key_Space);
    clock.advance(300);
    EXPECT_EQ(removed, 1);

    // On a `primary` fill the ring shows by its inner line.
    primaryButton->setFocus(Qt::TabFocusReason);
    testsupport::drainEvents();
    EXPECT_EQ(pixel(primaryButton, {1, primaryButton->height() / 2.0}), primary);
    EXPECT_EQ(pixel(primaryButton, {2, primaryButton->height() / 2.0}), lightColorScheme().surfaceCard.rgba());
    host.shoot(QStringLiteral("keyboard_focus"));
}

// A captioned square rings its square: the caption can fill the whole width, and a ring on the
// widget's edge would cover its first and last letters.
TEST_F(KeyboardTest, ACaptionedSquareRingsItsSquareAndLeavesTheCaptionWhole)
{
    auto *square = new CColoredIconButton(CColoredButtonType::large, QColor::fromRgba(0xFF42AF8B), CIcons::close, [] {});
    auto *described = host.add(new CColoredIconButtonWithDescription(square, QStringLiteral("Umístění položky"), [] {}), Qt::AlignLeft);
    activate();
    const qreal side = CColoredIconButton::metrics(CColoredButtonType::large).outerSize;
    const qreal left = (described->width() - side) / 2;
    ASSERT_GT(left, 4); // the caption is wider than the square
    described->setFocus(Qt::TabFocusReason);
    testsupport::drainEvents();
    // The ring on the square's left edge (which lies on a fractional pixel).
    bool ringed = false;
    for (int dx = -1; dx <= 1; ++dx)
        ringed = ringed || pixel(described, {left + dx, side / 2}) == primary;
    EXPECT_TRUE(ringed);
    const QImage shown = described->grab().toImage();
    for (int y = int(side) + 4; y < described->height(); ++y)
        EXPECT_NE(shown.pixel(1, y), primary) << "caption row " << y;
}

TEST_F(KeyboardTest, AMouseClickShowsNoRing)
{
    auto *button = host.add(new CButton(CButtonType::secondary, CButtonSize::medium, QStringLiteral("Uložit"), [] {}), Qt::AlignLeft);
    activate();
    button->setFocus(Qt::MouseFocusReason);
    testsupport::drainEvents();
    EXPECT_NE(pixel(button, {1, button->height() / 2.0}), primary);
}

} // namespace
