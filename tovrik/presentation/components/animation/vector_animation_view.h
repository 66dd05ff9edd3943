#pragma once

#include "tovrik/presentation/components/animation/vector_animation.h"
#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik {

// A vector animation at a fixed height (the width from its aspect ratio), playing while shown.
class VectorAnimationView : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    VectorAnimationView(VectorAnimation::Config config, int height, QWidget *parent = nullptr);

    const VectorAnimation &animation() const { return *m_animation; }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    VectorAnimation *m_animation;
    QSize m_size;
};

} // namespace tovrik
