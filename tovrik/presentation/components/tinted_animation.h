#pragma once

#include "tovrik_ui/components/core/c_vector_animation.h"

#include <functional>

namespace tovrik {

class AnimationGenImage;

// An animation of the application's assets drawn in one colour of the scheme it is painted with:
// each frame's coverage filled with that colour, so it follows theme changes.
class TintedAnimation : public tovrik_ui::CVectorAnimation {
    Q_OBJECT
public:
    using Tint = std::function<QColor(const tovrik_ui::CustomColorScheme &)>;
    TintedAnimation(const AnimationGenImage &asset, int height, Tint tint, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tint m_tint;
    QImage m_image;
    QColor m_color;
    int m_frame = -1;
};

} // namespace tovrik
