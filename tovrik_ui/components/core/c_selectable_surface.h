#pragma once

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/utils/ink_ripple.h"

#include <functional>

namespace tovrik_ui {

// A tappable surface: the `selected` look while selected, else its given type; radius 12. Taps
// show an ink splash clipped to the panel.
class CSelectableSurface : public CSurface {
    Q_OBJECT
public:
    CSelectableSurface(bool selected, std::function<void()> onTap, QWidget *child,
                       CSurfaceType type = CSurfaceType::card, const QMargins &padding = {}, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const InkRipple &ink() const { return m_ink; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
    CSurfaceType m_unselectedType;
    std::function<void()> m_onTap;
    bool m_down = false;
    InkRipple m_ink;
};

} // namespace tovrik_ui
