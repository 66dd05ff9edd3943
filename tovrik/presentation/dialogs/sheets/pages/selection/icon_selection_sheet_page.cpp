/*
 * Wraps the icon catalogue in a sheet page: the page passes the current icon and the selection
 * callback to the catalogue body and adds a titled header. It keeps no state of its own, so acting
 * on a chosen icon is up to the callback.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/icon_selection_sheet_page.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/components/icon_picker/icons_data.h"
#include "tovrik/presentation/components/icon_picker/select_icon_page_body.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {
// The catalogue scrolls inside a box of this height.
constexpr int kBodyHeight = 560;
// The sheet pages' own padding on both sides (the list and the rail are flush with the body).
constexpr int kSidePadding = 16;
} // namespace

IconSelectionSheetPage::IconSelectionSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                               std::function<void(const IconData &)> onIconSelected, IconData selectedIcon,
                                               std::function<void()> onBack)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBack)), m_onIconSelected(std::move(onIconSelected)),
      m_selectedIcon(selectedIcon)
{
}

PagedSheetPage IconSelectionSheetPage::build(foundation::ProviderContainer &container) const
{
    // The code point is logged in upper-case hexadecimal without padding: 57669 appears as U+E145,
    // and 65 as U+41.
    container.read(loggingServiceProvider)
        ->debug(QStringLiteral("Building icon selection sheet page (selected: U+%1)").arg(QString::number(quint32(m_selectedIcon.codePoint), 16).toUpper()));
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.extraBottomSpacing = 0;
    // Both builders capture copies of what they need, so they can run without the page object.
    return SliverModalSheetPage(
        std::nullopt,
        [selected = m_selectedIcon, onSelected = m_onIconSelected](ViewRef &) {
            auto *body = new SelectIconPageBody(iconsData(), selected, CSurfaceType::input, onSelected);
            body->setObjectName(QStringLiteral("iconCatalogue"));
            // The catalogue scrolls by itself, so it needs a height that doesn't grow with the
            // number of icons.
            body->setFixedHeight(kBodyHeight);
            // Only the sides get a margin; top and bottom stay at zero, as does the extra spacing
            // set in the options.
            return QList<QWidget *>{Row{body}.margins(kSidePadding, 0, kSidePadding, 0).widget()};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::selectIcon)); }, options);
}

} // namespace tovrik
