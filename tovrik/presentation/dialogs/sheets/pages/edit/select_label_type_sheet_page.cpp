#include "tovrik/presentation/dialogs/sheets/pages/edit/select_label_type_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik_ui/components/tiles/c_option_select_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

IconData iconOf(LabelType type)
{
    switch (type) {
    case LabelType::location:
        return {0xE2C2};
    case LabelType::type:
        return {0xE586};
    case LabelType::tag:
        return {0xE478};
    }
    return {0xE2C2};
}

} // namespace

SelectLabelTypeSheetPage::SelectLabelTypeSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                   std::function<void(LabelType)> onTypeSelected)
    : SheetPageI(colorScheme, canBack, std::move(onClose)), m_onTypeSelected(std::move(onTypeSelected))
{
}

PagedSheetPage SelectLabelTypeSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.spacing = 12;
    options.stickyActionBarBuilder = [onSelected = m_onTypeSelected](ViewRef &ref) -> QWidget * {
        // Watched, so that the kind stays while the page is shown.
        ref.watch(selectedLabelTypeProvider);
        QWidget *view = ref.view();
        auto *choose = new SheetConfirmButton(localised(&Translations::choose), [view, onSelected](bool) {
            if (onSelected)
                onSelected(ProviderScope::of(view).read(selectedLabelTypeProvider));
        });
        choose->setObjectName(QStringLiteral("chooseLabelType"));
        return choose;
    };
    return EasySliverSheetPage(
        [](ViewRef &ref) {
            const LabelType selected = ref.watch(selectedLabelTypeProvider);
            QWidget *view = ref.view();
            QList<QWidget *> tiles;
            for (LabelType type : {LabelType::location, LabelType::type, LabelType::tag}) {
                auto *tile = new COptionSelectTile(
                    localised([type](const Translations &t) { return LabelTypeTranslations::labelTypeSingular(t, type); }), iconOf(type),
                    type == selected);
                tile->setObjectName(QStringLiteral("labelType_") + foundation::enumName(type));
                tile->tile()->setOnTap([view, type] { ProviderScope::of(view).notifier(selectedLabelTypeProvider).select(type); });
                tiles.append(tile);
            }
            return tiles;
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::chooseWhatToEdit)); }, options);
}

} // namespace tovrik
