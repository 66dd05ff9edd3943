/*
 * Builds a column of a header and a grid, with one button per icon of the category. The buttons
 * hold closures over this widget and call isHighlighted() each time they paint, so
 * setSelectedIcon() only stores the icon and repaints them. Taps go straight to the caller's
 * callback and leave the highlight as it is.
 */
#include "tovrik/presentation/components/pickers/labeled_icon_select.h"

#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"

#include "tovrik_ui/components/extra/c_colored_icon_button_horizontal_grid.h"
#include "tovrik_ui/components/extra/c_colored_icon_button_vertical_grid.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using tovrik_ui::CColoredButtonType;
using tovrik_ui::CustomColorScheme;

LabeledIconSelect::LabeledIconSelect(Config config, QWidget *parent) : QWidget(parent), m_selected(config.selectedIcon)
{
    QWidget *header = config.header ? config.header : new tovrik_ui::CLabel(config.category.title);

    // The builder captures its own copies of the list and the callback, because `config` ends with
    // the constructor.
    const QList<tovrik_ui::IconData> icons = config.category.icons;
    auto onSelect = std::move(config.onSelect);
    auto build = [this, icons, onSelect](int index) -> QWidget * {
        const tovrik_ui::IconData icon = icons[index];
        auto *cell = new ThemedColoredIconButton(
            CColoredButtonType::large,
            [this, icon](const CustomColorScheme &s) { return isHighlighted(icon) ? s.primary : s.surfaceElevated; }, icon,
            [this, icon](const CustomColorScheme &s) { return isHighlighted(icon) ? s.onPrimary : s.textTertiary; },
            [onSelect, icon] {
                if (onSelect)
                    onSelect(icon);
            });
        m_cells.append(cell);
        return cell;
    };
    QWidget *grid = config.horizontal
                        ? static_cast<QWidget *>(new tovrik_ui::CColoredIconButtonHorizontalGrid(CColoredButtonType::large, build, 2, int(icons.size())))
                        : new tovrik_ui::CColoredIconButtonVerticalGrid(CColoredButtonType::large, build, int(icons.size()));
    tovrik_ui::Column{header, grid}.spacing(12).attachTo(this);
}

void LabeledIconSelect::setSelectedIcon(const tovrik_ui::IconData &icon)
{
    // Passing the selected icon again returns early and repaints nothing.
    if (icon == m_selected)
        return;
    m_selected = icon;
    // The cell losing the highlight has to repaint as well as the one gaining it.
    for (ThemedColoredIconButton *cell : std::as_const(m_cells))
        cell->update();
}

} // namespace tovrik
