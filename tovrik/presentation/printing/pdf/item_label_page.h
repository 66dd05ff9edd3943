#pragma once

#include "pagepress/blank_page.h"
#include "tovrik/domain/states/printing_enums.h"
#include "tovrik/presentation/printing/pdf/item_label_body.h"

namespace tovrik {

// A page holding one label at its exact centre, at the label's size in page units; no margins.
class ItemLabelPage : public pagepress::BlankPage {
public:
    ItemLabelPage(ItemLabelContent content, LabelSize size) : m_content(std::move(content)), m_size(size) {}

    std::unique_ptr<QWidget> createPageContent(const pagepress::PageContext &context) const override;

    // Where the label goes on a page of `page` size.
    static QRectF labelRect(LabelSize size, const QSizeF &page);

    const ItemLabelContent &content() const { return m_content; }

private:
    ItemLabelContent m_content;
    LabelSize m_size;
};

} // namespace tovrik
