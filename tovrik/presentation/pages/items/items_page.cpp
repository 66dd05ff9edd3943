#include "tovrik/presentation/pages/items/items_page.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/items_basic_list.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

ItemsPage::ItemsPage(QWidget *parent) : PageScaffold(parent)
{
    column()->addWidget(new CAppBar({.title = localised(&Translations::items)}));
    column()->addWidget(
        asyncValueView<QList<ItemWithLabels>>(watchItemsWithLabelsCallProvider(std::nullopt), [](const QList<ItemWithLabels> &items, ViewRef &ref) -> QWidget * {
            if (items.isEmpty()) {
                auto *empty = TextSpanView::plain(localised(&Translations::noItems),
                                                  [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); });
                empty->setAlignment(Qt::AlignCenter);
                empty->setObjectName(QStringLiteral("noItems"));
                return empty;
            }
            const auto labels = ref.watch(watchLabelsCallProvider(std::nullopt));
            auto *list = new ItemsBasicList;
            list->setObjectName(QStringLiteral("itemsList"));
            list->setRows(ItemsBasicList::rowsOf(items, labels.valueOrNull().value_or(QList<Label>())));
            return list;
        }),
        1);
}

} // namespace tovrik
