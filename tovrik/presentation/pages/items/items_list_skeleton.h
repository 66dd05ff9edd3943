#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/core/c_surface_type.h"

#include <QWidget>

namespace tovrik {

// What the item list and grid show while the items load: `count` card placeholders, 8 apart, in a
// column that takes only the height it needs, under one running shimmer.
class ItemsListSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int shimmerMs = 1500;
    explicit ItemsListSkeleton(int count, tovrik_ui::CSurfaceType surface = tovrik_ui::CSurfaceType::card, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    tovrik_ui::TimedAnimation m_shimmer;
};

} // namespace tovrik
