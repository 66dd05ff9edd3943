/*
 * Picks what stands in the organisation's place from the sync setting and the active organisation,
 * and picks again when a watched value changes. The checks depend on their order: the setting
 * first, then an error, then loading, and the tile last.
 */
#include "tovrik/presentation/components/create_items/creation_organization_row.h"

#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {
} // namespace

QWidget *creationOrganizationRow(std::function<void()> onTap)
{
    auto *row = new ConsumerView([onTap](ViewRef &ref) -> QWidget * {
        // Returns before the organisation is watched, so this build does not ask for it while sync
        // is off.
        if (!ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; })))
            return new QWidget;
        const auto organization = ref.watch(activeOrganizationProvider);
        // Comes before the check for a value, so an error is shown even if an earlier organisation
        // is still held.
        if (organization.hasError())
            return new CCard({.title = localised(&Translations::errorLoadingData), .surfaceType = CSurfaceType::elevated});
        // A reload that still has the earlier value skips the spinner and keeps showing the tile.
        if (organization.isLoading() && !organization.hasValue())
            return new CCard({.trailing = {new CLoadingIndicator}, .surfaceType = CSurfaceType::elevated});
        // Two levels of optional are flattened here: no value at all and a loaded answer of "none"
        // both end as no active organisation.
        const std::optional<Organization> active = organization.valueOrNull().value_or(std::nullopt);
        COptionTileOptions options;
        options.titleStyle = COptionTitleStyleType::bold;
        options.subtitle = active ? localised(&Translations::tapToChange) : localised(&Translations::tapToSelect);
        // Violet marks a chosen organisation, grey that none is chosen. The colours are given as
        // functions of the scheme, and the first captures just the flag, not the organisation.
        options.leading = new IconSquare(
            CColoredButtonType::small, [active = active.has_value()](const CustomColorScheme &s) { return active ? s.violet : s.accentGray; },
            screen_icons::buildings, [](const CustomColorScheme &s) { return s.onPrimary; });
        options.onTap = onTap;
        auto *tile = new COptionTile(active ? UiText(active->name) : localised(&Translations::noOrganizationSelected), std::move(options));
        tile->setObjectName(QStringLiteral("creationOrganization"));
        return tile;
    });
    return row;
}

} // namespace tovrik
