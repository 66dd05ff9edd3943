/*
 * Wraps the content in a padded card surface, then stacks the label and that surface in one column
 * attached to the section, so the section's layout sizes both.
 */
#include "tovrik_ui/components/charts/c_stats_section.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CStatsSection::CStatsSection(CLabel *label, QWidget *child, const QMargins &padding, QWidget *parent)
    : QWidget(parent), m_label(label), m_surface(new CSurface(CSurfaceType::card, child))
{
    m_surface->setPadding(padding);
    m_surface->setRadius(12);
    Column{m_label, m_surface}.spacing(12).attachTo(this);
}

} // namespace tovrik_ui
