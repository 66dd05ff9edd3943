/*
 * Assembles a filter row from the inside out: icon square, optional value line and optional clear
 * button go into an option tile, the tile into a selectable surface, and the surface into an entry
 * animation. The look is decided once in the constructor and there are no setters, so a changed
 * filter needs a new tile. The texts are kept unresolved and looked up in the theme's text table
 * whenever they are asked for.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_tile.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

using namespace tovrik_ui;

FilterTile::FilterTile(Config config, QWidget *parent) : QWidget(parent), m_active(config.isActive), m_title(config.title), m_value(config.value)
{
    COptionTile::Options options;
    const bool active = config.isActive;
    options.leading = new IconSquare(
        CColoredButtonType::big, [active](const CustomColorScheme &s) { return active ? s.primaryLight : s.accentGray; }, config.icon,
        [](const CustomColorScheme &s) { return s.textPrimary; });
    if (config.value)
        options.subtitle = *config.value;
    if (config.onClear) {
        m_clear = new CIconButton(CIcons::close, config.onClear, CIconButtonSize::medium);
        m_clear->setObjectName(QStringLiteral("clearFilter"));
        options.trailing = m_clear;
    }
    // Taps belong to the surface around the tile, which carries `onTap`, so the tile itself is not
    // pressable.
    options.pressable = false;
    auto *tile = new COptionTile(config.title, options);
    m_surface = new CSelectableSurface(config.isActive, config.onTap, tile, CSurfaceType::input);
    Column{new CEntryWrapper(m_surface, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(config.index))}.attachTo(this);
}

QString FilterTile::titleText() const { return m_title.resolve(AppTheme::find(this)->texts()); }

QString FilterTile::valueText() const { return m_value ? m_value->resolve(AppTheme::find(this)->texts()) : QString(); }

} // namespace tovrik
