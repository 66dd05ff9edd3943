#pragma once

#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik {

// One dot per page (10 × 10 with 6 of margin around each); the current page's dot is stretched to
// 22 × 10 with rounded ends and drawn in the accent colour, the others in the tertiary text colour
// at 30 %. Between two pages (while swiping) the two dots share the stretch and the colour.
class OnboardingPageIndicator : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int dotSize = 10, currentDotWidth = 22, dotMargin = 6;

    explicit OnboardingPageIndicator(int count, QWidget *parent = nullptr);

    void setPosition(qreal position);
    qreal position() const { return m_position; }
    // The dot of page `index` as drawn now.
    QRectF dotRect(int index) const;
    QColor dotColor(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // How much of the current page's look the dot of `index` has (0 to 1).
    qreal share(int index) const;

    int m_count;
    qreal m_position = 0;
};

} // namespace tovrik
