#pragma once

#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik_ui {

enum class CDividerDirection { horizontal, vertical };

// A 1-pixel line in the scheme's divider colour, as long as its parent allows.
class CDivider : public KitWidget {
    Q_OBJECT
public:
    explicit CDivider(CDividerDirection direction = CDividerDirection::horizontal, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CDividerDirection m_direction;
};

} // namespace tovrik_ui
