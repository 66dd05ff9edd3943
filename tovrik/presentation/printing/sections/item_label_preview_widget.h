#pragma once

#include "tovrik/domain/states/printing_enums.h"
#include "tovrik/presentation/printing/pdf/item_label_body.h"
#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik {

// One label drawn with the printed label's body at two logical pixels per millimetre (100 × 60
// for the medium size).
class ItemLabelPreviewWidget : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr double pixelsPerMm = 2;

    ItemLabelPreviewWidget(ItemLabelContent content, LabelSize size, QWidget *parent = nullptr);

    const ItemLabelContent &content() const { return m_body.content(); }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ItemLabelBody m_body;
    QSize m_size;
};

} // namespace tovrik
