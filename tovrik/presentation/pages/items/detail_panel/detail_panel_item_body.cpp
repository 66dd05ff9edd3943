#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_body.h"

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_actions.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

QWidget *detailPanelItemBody(const ItemWithLabels &item, const DetailPanelItemActions &)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("detailPanelItemBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *name = TextSpanView::plain(item.item.name, [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
    name->setObjectName(QStringLiteral("itemName"));
    column->addWidget(name);
    auto *subtitle = TextSpanView::plain(item.item.itemId, [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
    subtitle->setObjectName(QStringLiteral("itemSubtitle"));
    column->addWidget(subtitle);
    column->addStretch();
    return body;
}

} // namespace tovrik
