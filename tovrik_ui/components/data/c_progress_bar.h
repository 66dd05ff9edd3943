#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

#include <optional>

namespace tovrik_ui {

// A labelled progress bar: a rounded track (backgroundColor, else surfaceElevated) filled from the
// left in the accent colour by `value` clamped to 0..1 (a value that is not a number fills
// nothing). With `animate` the fill runs from empty to the value over 600 ms when the bar is
// first shown and whenever the value changes. Three forms:
// - standard: the title with the value text at its end, the bar under them;
// - inline (inlineValue): the title, then the bar with the value text beside it;
// - compact (wins over inline): the title followed by "(value • secondary value)", the bar under.
class CProgressBar : public ArrangedWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 600;

    struct Options {
        qreal value = 0;
        UiText title{};
        UiText valueText{};
        UiText secondaryValueText{}; // compact form only; none when unset
        IconData icon{};             // none when null
        std::optional<QColor> backgroundColor{};
        CAccentColor accentColor = CAccentColor::primary;
        qreal barHeight = 8;
        bool animate = false;
        bool inlineValue = false;
        bool compact = false;
    };

    explicit CProgressBar(Options options, QWidget *parent = nullptr);

    // Takes new options; a new value animates (with `animate`).
    void setOptions(Options options);
    void setValue(qreal value);
    // The fraction a value fills: clamped to 0..1, nothing when it is not a number.
    static qreal fillFraction(qreal value);
    // The fraction filled now (during the animation, on its way).
    qreal shownFraction() const;
    // "(89 • 45%)" and "(89)": the value text of the compact form.
    QString compactValueText() const;
    QRectF barRect() const { return places(width()).bar; }
    QRectF valueTextRect() const { return places(width()).value; }
    QRectF titleRect() const { return places(width()).title; }
    QColor trackColor() const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QString accessibleText() const override;

private:
    enum class Form { standard, inlineValue, compact };
    struct Places {
        QRectF icon, title, value, bar;
        int height = 0;
    };
    Places places(int width) const;
    Form form() const;
    TextStyle valueStyle() const;
    const TextBlock &valueBlock() const;

    Options m_options;
    ShownText m_title;
    mutable TextBlock m_value;
    TimedAnimation m_fill;
    bool m_shownOnce = false;
};

} // namespace tovrik_ui
