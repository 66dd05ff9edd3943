/*
 * Shows one label on screen: the constructor turns the label size from millimetres into a fixed
 * pixel size, and painting hands the whole widget rectangle to the label body.
 */
#include "tovrik/presentation/printing/sections/item_label_preview_widget.h"

#include "tovrik/domain/printing/label_size_spec.h"

#include <QPainter>

namespace tovrik {

ItemLabelPreviewWidget::ItemLabelPreviewWidget(ItemLabelContent content, LabelSize size, QWidget *parent)
    : KitWidget(parent), m_body(std::move(content)),
      m_size(qRound(labelSizeSpec(size).widthMm * pixelsPerMm), qRound(labelSizeSpec(size).heightMm * pixelsPerMm))
{
    // A layout cannot stretch a fixed size, so the label keeps its proportions.
    setFixedSize(m_size);
}

void ItemLabelPreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_body.paint(painter, QRectF(rect()));
}

} // namespace tovrik
