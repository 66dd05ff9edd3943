/*
 * Builds a minus and plus stepper whose owner holds the number. A tap reports the neighbouring
 * number through report(), and the owner answers with setValue(). refresh() then compares the
 * number with the range and switches each square on or off, so it must run after every change to
 * either.
 */
#include "tovrik_ui/components/slider/c_count_stepper.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/slider/animated_number.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr CColoredButtonType squareType = CColoredButtonType::big;
} // namespace

CCountStepper::Button::Button(std::function<QColor(const CustomColorScheme &)> fill, IconData icon,
                              std::function<QColor(const CustomColorScheme &)> iconColor, std::function<void()> onTap,
                              QWidget *parent)
    : TappableWidget(parent), m_fill(std::move(fill)), m_iconColor(std::move(iconColor)), m_icon(icon), m_onTap(std::move(onTap))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Matches m_active, which starts as true; the stepper's constructor corrects it through
    // refresh().
    setOnTap(m_onTap);
}

// The tap function stays in m_onTap while the square is off, so that it can be installed again
// later.
void CCountStepper::Button::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // A disabled square takes no taps at all (no cursor, no focus).
    setOnTap(active ? m_onTap : nullptr);
    update();
}

QSize CCountStepper::Button::sizeHint() const
{
    const int s = static_cast<int>(CColoredIconButton::metrics(squareType).outerSize);
    return {s, s};
}

// Both colours are asked for at paint time, so a new scheme or active state shows at the next
// repaint.
void CCountStepper::Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    CColoredIconButton::paintSquare(painter, QRectF(rect()), squareType, fill(), m_icon, iconColor());
    paintInk(painter);
}

CCountStepper::CCountStepper(int value, std::function<void(int)> onChanged, int minimum, int maximum,
                             CSurfaceType surfaceType, QWidget *parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged)), m_minimum(minimum), m_maximum(maximum)
{
    // The colour functions read m_minus and m_plus, which are not yet assigned when the lambdas
    // are made. This works because the Button constructor only stores them and painting comes
    // later.
    m_minus = new Button([surfaceType](const CustomColorScheme &s) { return CSurfaceColors::headerFill(s, surfaceType); },
                         CIcons::minus,
                         [this](const CustomColorScheme &s) { return m_minus->isActive() ? s.textPrimary : s.textDisabled; },
                         [this] { report(m_value - 1); }, this);
    m_number = new AnimatedNumber(value, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, numberWidth, this);
    m_plus = new Button([this](const CustomColorScheme &s) { return m_plus->isActive() ? s.primary : s.primaryDark; }, CIcons::plus,
                        [](const CustomColorScheme &s) { return s.onPrimary; }, [this] { report(m_value + 1); }, this);
    Row{m_minus, aligned(m_number, Qt::AlignVCenter), m_plus}.spacing(6).attachTo(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Needs both squares to exist; it turns one off at once if the first number is already at an
    // end.
    refresh();
}

// Does not clamp: the switched-off square is what keeps a number within the range from leaving it.
// At 10 of 1 to 10 plus takes no taps, so 11 is never reported. The callback runs from a copy,
// since it may delete this stepper.
void CCountStepper::report(int value)
{
    if (m_onChanged) {
        auto onChanged = m_onChanged;
        onChanged(value);
    }
}

// Strict comparisons switch a square off at its limit as well as beyond it; when minimum and
// maximum are equal, a number at that value has both off.
void CCountStepper::refresh()
{
    m_minus->setActive(m_value > m_minimum);
    m_plus->setActive(m_value < m_maximum);
}

void CCountStepper::setValue(int value)
{
    m_value = value;
    m_number->setValue(value);
    refresh();
}

// The number is not moved into the new range; only the squares change.
void CCountStepper::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    refresh();
}

} // namespace tovrik_ui
