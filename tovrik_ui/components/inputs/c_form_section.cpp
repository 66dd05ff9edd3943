/*
 * Builds a label above a card, 8 apart, with the rows in a column inside the card; everything is
 * assembled once, in the constructor.
 */
#include "tovrik_ui/components/inputs/c_form_section.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CFormSection::CFormSection(const UiText &title, QList<QWidget *> rows, QWidget *parent) : QWidget(parent)
{
    m_title = new CLabel(title, {}, this);
    m_card = new CSurface(CSurfaceType::card, Column(rows).widget(), this);
    Column{m_title, m_card}.spacing(8).attachTo(this);
}

} // namespace tovrik_ui
