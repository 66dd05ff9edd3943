#include "tovrik_ui/components/charts/c_stats_section.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/c_label.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CStatsSection::CStatsSection(CLabel *label, QWidget *child, const QMargins &padding, QWidget *parent)
    : QWidget(parent), m_label(label), m_surface(new CSurface(CSurfaceType::card, child))
{
    m_surface->setPadding(padding);
    m_surface->setRadius(12);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_label);
    column->addWidget(m_surface);
}

} // namespace tovrik_ui
