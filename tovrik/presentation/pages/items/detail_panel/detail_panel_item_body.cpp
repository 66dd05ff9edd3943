#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_body.h"

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/extensions/item_with_labels_extensions.h"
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
    // The summary in the tree's language, dates in its locale.
    const UiText summary(UiText::Read([item](const TextTable &texts) {
        const Translations *t = texts.as<Translations>();
        return t ? ItemWithLabelsExtensions::subtitle(item, *t, QLocale(texts.languageCode())) : QString();
    }));
    auto *subtitle = TextSpanView::plain(summary, [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
    subtitle->setObjectName(QStringLiteral("itemSubtitle"));
    column->addWidget(subtitle);
    column->addStretch();
    return body;
}

} // namespace tovrik
