/*
 * Picks a preview card's look from one flag fixed at construction, and draws the error outline in
 * a second pass over the finished base surface.
 */
#include "tovrik_ui/gallery/preview_card_surface.h"

#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QPainter>

namespace tovrik_ui {

PreviewCardSurface::PreviewCardSurface(bool isError, CSurfaceType errorType, QWidget *child)
    : CSurface(isError ? errorType : CSurfaceType::card, child), m_error(isError)
{
    setPadding(QMargins(16, 16, 16, 16));
    setRadius(12);
    setShadow(!isError);
}

void PreviewCardSurface::paintEvent(QPaintEvent *event)
{
    CSurface::paintEvent(event);
    if (!m_error)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme().redTint30(), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path, so insetting by half a pixel keeps the whole stroke
    // inside the panel.
    painter.drawRoundedRect(panelRect().adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QColor previewErrorTint(const CustomColorScheme &scheme) { return scheme.redTint10(); }

} // namespace tovrik_ui
