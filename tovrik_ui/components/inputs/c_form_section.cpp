#include "tovrik_ui/components/inputs/c_form_section.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/c_label.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CFormSection::CFormSection(const UiText &title, QList<QWidget *> rows, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_title = new CLabel(title, {}, this);
    auto *body = new QWidget;
    auto *bodyRows = new QVBoxLayout(body);
    bodyRows->setContentsMargins(0, 0, 0, 0);
    bodyRows->setSpacing(0);
    for (QWidget *row : std::as_const(rows))
        bodyRows->addWidget(row);
    m_card = new CSurface(CSurfaceType::card, body, this);
    column->addWidget(m_title);
    column->addWidget(m_card);
}

} // namespace tovrik_ui
