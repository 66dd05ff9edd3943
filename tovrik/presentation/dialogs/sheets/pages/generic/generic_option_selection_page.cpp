/*
 * Assembles the sheet page for every option type from parts already stripped of that type, so the
 * layout is compiled once here and only the making of the choices stays in the template. Each
 * builder copies the parts it needs, because it runs after this function has returned.
 */
#include "tovrik/presentation/dialogs/sheets/pages/generic/generic_option_selection_page.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"

namespace tovrik {

using namespace tovrik_ui;

PagedSheetPage buildGenericOptionSelectionPage(const SheetHeader &header, const GenericOptionPageParts &parts)
{
    EasySliverSheetPage::Options options;
    // The id doesn't depend on the option type; int is used only to reach the constant.
    options.id = QString::fromLatin1(GenericOptionSelectionPage<int>::pageId);
    if (parts.context.hasContext())
        options.navBarHeight = K::navBarHeight2XLarge;
    options.stickyActionBarBuilder = [confirm = parts.confirm](ViewRef &ref) -> QWidget * {
        // `confirm(ref)` runs while the bar is built, which makes the bar watch the selection; the
        // function it returns runs on the tap.
        return new SheetConfirmButton(localised(&Translations::choose), [run = confirm(ref)](bool) { run(); });
    };
    return EasySliverSheetPage(
        [choices = parts.choices](ViewRef &ref) {
            auto *list = new OptionSurfaceList(choices(ref));
            list->setObjectName(QStringLiteral("optionChoices"));
            return QList<QWidget *>{list};
        },
        [header, title = parts.title, context = parts.context, suffix = parts.headerSuffixBuilder](ViewRef &ref) {
            return header.build(title, suffix ? suffix(ref) : QList<QWidget *>{}, buildPageSubtitle(context));
        },
        options);
}

} // namespace tovrik
