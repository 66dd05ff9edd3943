/*
 * Builds a sheet page whose body follows the sync setting: the organisation list while sync is on,
 * the offline content while it is off. build() takes the close callback once and hands it to both
 * bodies and to the button in the bar at the bottom, so each of them closes the sheet through the
 * same call.
 */
#include "tovrik/presentation/pages/organization/select_organization_sheet_page.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/organization/organization_list.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

using namespace tovrik_ui;

SelectOrganizationSheetPage::SelectOrganizationSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                         std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride))
{
}

PagedSheetPage SelectOrganizationSheetPage::build(foundation::ProviderContainer &) const
{
    // The builders below can run after build() has returned, so they capture copies of this
    // callback and of the header instead of `this`.
    const std::function<void()> close = onClose();
    EasySliverSheetPage::Options options;
    options.id = QStringLiteral("select_organization_sheet");
    options.stickyActionBarBuilder = [close](ViewRef &) -> QWidget * {
        auto *cancel = new SheetCancelButton(localised(&Translations::close), close);
        cancel->setObjectName(QStringLiteral("closeOrganizationSelection"));
        return cancel;
    };
    return EasySliverSheetPage(
        [close](ViewRef &ref) -> QList<QWidget *> {
            // Watching the one flag through select() keeps changes of other local settings from
            // rebuilding the body and replacing the list.
            const bool syncEnabled = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
            if (!syncEnabled)
                return {offlineModeContent(close)};
            return {new OrganizationList(close)};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::organizationTitle)); }, options);
}

} // namespace tovrik
