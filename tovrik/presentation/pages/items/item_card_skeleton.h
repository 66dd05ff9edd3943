#pragma once

#include "tovrik_ui/components/cards/surface_card.h"

namespace tovrik {

// The placeholder of one item card while the items load: two lines for the name beside a short
// code line, two lines of description and three label placeholders (a circle and a short line),
// on the card surface. The placeholders are painted in the scheme's skeleton colours, lit by a
// diagonal shimmer that the whole skeleton list shares (shimmerPhase, 0 to 1).
class ItemCardSkeleton : public tovrik_ui::SurfaceCard {
    Q_OBJECT
public:
    explicit ItemCardSkeleton(tovrik_ui::CSurfaceType surface = tovrik_ui::CSurfaceType::card, QWidget *parent = nullptr);
    void setShimmerPhase(qreal phase);

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_phase = 0;
};

} // namespace tovrik
