#pragma once

#include <QList>
#include <QWidget>

#include <functional>

namespace tovrik_ui {

class AnimatedNumber;
class CButton;

// The large number picker of the number selection sheet: the number in black 24 between a plus
// button (left) and a minus button (right), and under them the quick-add buttons "+5", "+10" and
// "+20". Every button reports the current number plus its step clamped to the caller's range,
// also when that is the number shown (a press at an end reports it again); no button is ever
// disabled. The caller keeps the number and passes it back with setValue.
class CCountPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int quickSteps[] = {5, 10, 20};

    CCountPicker(int value, std::function<void(int)> onChanged, int minimum, int maximum, QWidget *parent = nullptr);

    // What a button reports for the number it would make: `minimum` below the range, `maximum`
    // above it, else the number itself.
    static int clamped(qint64 candidate, int minimum, int maximum);

    void setValue(int value);
    int value() const { return m_value; }
    void setRange(int minimum, int maximum);

    CButton *plusButton() const { return m_plus; }
    CButton *minusButton() const { return m_minus; }
    const QList<CButton *> &quickAddButtons() const { return m_quick; }
    AnimatedNumber *number() const { return m_number; }

private:
    void step(int by);

    int m_value;
    std::function<void(int)> m_onChanged;
    int m_minimum, m_maximum;
    CButton *m_plus;
    CButton *m_minus;
    QList<CButton *> m_quick;
    AnimatedNumber *m_number;
};

} // namespace tovrik_ui
