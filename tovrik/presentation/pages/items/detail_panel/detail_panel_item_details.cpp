#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_details.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

DetailPanelItemDetails::DetailPanelItemDetails(QString itemId, QWidget *parent) : QWidget(parent), m_itemId(std::move(itemId))
{
    setObjectName(QStringLiteral("detailPanelItemDetails"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 44, 16, 16);
    header->addWidget(TextSpanView::plain(localised(&Translations::details), [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }));
    header->addStretch();
    auto *close = new CIconButton({0xE4F6, CIconStyle::regular}, [this] { ProviderScope::of(this).notifier(selectedItemProvider).clear(); },
                                  CIconButtonSize::medium, QMargins(8, 8, 8, 8));
    close->setObjectName(QStringLiteral("detailPanelClose"));
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(new CDivider);
    column->addStretch();
}

} // namespace tovrik
