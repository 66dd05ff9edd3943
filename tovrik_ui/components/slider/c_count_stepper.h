#pragma once

#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {

class AnimatedNumber;

// The compact minus/plus stepper of forms: a minus square (filled like a dialog header of
// `surfaceType`), the number in bold 16 in a box 28 wide, and a plus square in primary, 6 apart.
// A button at the end of the range turns grey (the minus icon) or dark (the plus square) and
// ignores presses; the others report the number one lower or higher. The caller keeps the number
// and passes it back with setValue.
class CCountStepper : public QWidget {
    Q_OBJECT
public:
    static constexpr int numberWidth = 28;

    // One of the two squares.
    class Button : public TappableWidget {
    public:
        Button(std::function<QColor(const CustomColorScheme &)> fill, IconData icon,
               std::function<QColor(const CustomColorScheme &)> iconColor, std::function<void()> onTap, QWidget *parent);
        void setActive(bool active);
        bool isActive() const { return m_active; }
        QColor fill() const { return m_fill(scheme()); }
        QColor iconColor() const { return m_iconColor(scheme()); }
        QSize sizeHint() const override;

    protected:
        bool pressEffectEnabled() const override { return m_active; }
        bool tracksPress() const override { return m_active; }
        bool inkEnabled() const override { return false; }
        void paintEvent(QPaintEvent *event) override;

    private:
        std::function<QColor(const CustomColorScheme &)> m_fill, m_iconColor;
        IconData m_icon;
        std::function<void()> m_onTap;
        bool m_active = true;
    };

    CCountStepper(int value, std::function<void(int)> onChanged, int minimum, int maximum, CSurfaceType surfaceType,
                  QWidget *parent = nullptr);

    void setValue(int value);
    int value() const { return m_value; }
    void setRange(int minimum, int maximum);

    Button *minusButton() const { return m_minus; }
    Button *plusButton() const { return m_plus; }
    AnimatedNumber *number() const { return m_number; }

private:
    void refresh();
    void report(int value);

    int m_value;
    std::function<void(int)> m_onChanged;
    int m_minimum, m_maximum;
    Button *m_minus;
    AnimatedNumber *m_number;
    Button *m_plus;
};

} // namespace tovrik_ui
