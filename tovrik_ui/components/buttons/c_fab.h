#pragma once

#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// The round add button: a `primary` circle holding the bold plus glyph at 32.
class CFab : public TappableWidget {
    Q_OBJECT
public:
    explicit CFab(std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {64, 64}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
};

} // namespace tovrik_ui
