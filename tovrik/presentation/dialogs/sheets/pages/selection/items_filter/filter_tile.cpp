#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_tile.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The icon square: its colour follows the tree's scheme while inactive.
class FilterTileIcon : public CColoredIconButton {
public:
    FilterTileIcon(IconData icon, bool active)
        : CColoredIconButton(CColoredButtonType::big, QColor::fromRgba(FilterTile::activeIconColor), icon, {}, std::nullopt, false),
          m_active(active)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        applyMotion(painter);
        const CustomColorScheme &s = scheme();
        const qreal side = metrics(CColoredButtonType::big).outerSize;
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        CColoredIconButton::paintSquare(painter, box, CColoredButtonType::big,
                                        m_active ? QColor::fromRgba(FilterTile::activeIconColor) : s.accentGray, icon(), s.textPrimary);
    }

private:
    bool m_active;
};

} // namespace

FilterTile::FilterTile(Config config, QWidget *parent) : QWidget(parent), m_active(config.isActive), m_title(config.title), m_value(config.value)
{
    COptionTile::Options options;
    options.leading = new FilterTileIcon(config.icon, config.isActive);
    if (config.value)
        options.subtitle = *config.value;
    if (config.onClear) {
        m_clear = new CIconButton(clearIcon, config.onClear, CIconButtonSize::medium);
        m_clear->setObjectName(QStringLiteral("clearFilter"));
        options.trailing = m_clear;
    }
    options.pressable = false;
    auto *tile = new COptionTile(config.title, options);
    m_surface = new CSelectableSurface(config.isActive, config.onTap, tile, CSurfaceType::input);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CEntryWrapper(m_surface, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(config.index)));
}

QString FilterTile::titleText() const { return m_title.resolve(AppTheme::find(this)->texts()); }

QString FilterTile::valueText() const { return m_value ? m_value->resolve(AppTheme::find(this)->texts()) : QString(); }

} // namespace tovrik
