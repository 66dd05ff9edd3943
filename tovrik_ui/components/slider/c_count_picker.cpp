/*
 * Builds a number picker whose buttons only propose a new number. A press goes through step(),
 * which clamps the result and hands it to the callback; the number shown changes only when the
 * owner calls setValue(). The range is used at the moment of a press and nowhere else.
 */
#include "tovrik_ui/components/slider/c_count_picker.h"

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/slider/animated_number.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovrik_ui {

namespace {
} // namespace

CCountPicker::CCountPicker(int value, std::function<void(int)> onChanged, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged)), m_minimum(minimum), m_maximum(maximum)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 64, 16, 64);
    // Centred, as wide as it may be up to 300: the box takes the width before the spaces beside it.
    auto *box = new QWidget(this);
    box->setMaximumSize(300, 200);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(box, 1000);
    centre->addStretch(1);
    outer->addLayout(centre);

    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(16);
    m_plus = new CButton(CButtonType::primary, CButtonSize::large, UiText(), [this] { step(1); }, box);
    m_plus->setIcon(CIcons::plus);
    // A fixed width of 0 lets the number take its natural width, so the buttons beside it move as
    // digits are added.
    m_number = new AnimatedNumber(value, [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, 0, box);
    m_minus = new CButton(CButtonType::primary, CButtonSize::large, UiText(), [this] { step(-1); }, box);
    m_minus->setIcon(CIcons::minus);
    numberRow->addStretch();
    numberRow->addWidget(m_plus);
    numberRow->addWidget(m_number, 0, Qt::AlignVCenter);
    numberRow->addWidget(m_minus);
    numberRow->addStretch();
    column->addLayout(numberRow);

    auto *quickRow = new QHBoxLayout;
    quickRow->setSpacing(8);
    // Each button captures its own copy of the step, and the equal stretch shares the row evenly
    // between them.
    for (int by : quickSteps) {
        auto *button = new CButton(CButtonType::secondary, CButtonSize::medium, QStringLiteral("+%1").arg(by),
                                   [this, by] { step(by); }, box);
        button->setFullWidth(true);
        m_quick.append(button);
        quickRow->addWidget(button, 1);
    }
    column->addLayout(quickRow);
}

// With a maximum of 100, 97 + 5 = 102 becomes 100. The final cast loses nothing, because the
// candidate then lies between two ints.
int CCountPicker::clamped(qint64 candidate, int minimum, int maximum)
{
    if (candidate < minimum)
        return minimum;
    if (candidate > maximum)
        return maximum;
    return static_cast<int>(candidate);
}

void CCountPicker::step(int by)
{
    // Computed wide: a step from the largest int must not wrap around.
    const int result = clamped(qint64(m_value) + by, m_minimum, m_maximum);
    // Called through a copy, because the callback may delete this picker, and with it the stored
    // function, while it is still running. Nothing here touches a member afterwards.
    if (m_onChanged) {
        auto onChanged = m_onChanged;
        onChanged(result);
    }
}

// Takes the number as given, without clamping it or calling the callback, so an owner can call it
// from within the callback without a loop.
void CCountPicker::setValue(int value)
{
    m_value = value;
    m_number->setValue(value);
}

// Leaves the number shown alone, even outside the new range. With 50 shown and a range of 0 to 20,
// the next press of either plus or minus reports 20.
void CCountPicker::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

} // namespace tovrik_ui
