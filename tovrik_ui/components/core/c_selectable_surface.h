#pragma once

#include "tovrik_ui/components/core/c_surface.h"

#include <functional>

namespace tovrik_ui {

// A tappable surface: the `selected` look while selected, else its given type; radius 12.
class CSelectableSurface : public CSurface {
    Q_OBJECT
public:
    CSelectableSurface(bool selected, std::function<void()> onTap, QWidget *child,
                       CSurfaceType type = CSurfaceType::card, const QMargins &padding = {}, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool selected_;
    CSurfaceType unselectedType_;
    std::function<void()> onTap_;
    bool down_ = false;
};

} // namespace tovrik_ui
