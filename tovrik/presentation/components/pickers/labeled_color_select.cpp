/*
 * Lays out a label above a single row of ten colour cells and keeps the chosen colour in
 * `m_selected`. Each cell asks for its fill and its check colour while painting, so marking a
 * colour is only a matter of storing it and repainting. A tap does not touch `m_selected`; it
 * hands the colour out and waits for setSelectedColor().
 */
#include "tovrik/presentation/components/pickers/labeled_color_select.h"

#include "tovrik/domain/text/color_extension.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/components/extra/c_colored_icon_button_horizontal_grid.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using tovrik_ui::CColoredButtonType;
using tovrik_ui::CustomColorScheme;

namespace {
constexpr int kPaletteSize = 10;
} // namespace

LabeledColorSelect::LabeledColorSelect(QColor selected, std::function<void(const QColor &)> onSelect, QWidget *parent)
    : QWidget(parent), m_selected(selected)
{
    auto *label = new tovrik_ui::CLabel(localised(&Translations::chooseColor));
    auto build = [this, onSelect = std::move(onSelect)](int index) -> QWidget * {
        auto colorOf = [index](const CustomColorScheme &s) { return s.accentColors().value(index); };
        auto *cell = new ThemedColoredIconButton(
            CColoredButtonType::large, colorOf, tovrik_ui::CIcons::checkBold,
            [this, colorOf](const CustomColorScheme &s) { return isMarked(colorOf(s)) ? s.onPrimary : QColor(Qt::transparent); },
            {});
        // Set after construction because the callback needs `cell` itself: fill() gives the colour
        // of the scheme active at the tap.
        cell->setOnTap([cell, onSelect] {
            if (onSelect)
                onSelect(cell->fill());
        });
        m_cells.append(cell);
        return cell;
    };
    tovrik_ui::Column{label, new tovrik_ui::CColoredIconButtonHorizontalGrid(CColoredButtonType::large, build, 1, kPaletteSize)}.spacing(12).attachTo(this);
}

bool LabeledColorSelect::isMarked(const QColor &color) const
{
    // Comparing the hex text of rgba() ignores how each QColor is stored, which QColor's own ==
    // does not.
    return ColorExtension::hex(color.rgba()) == ColorExtension::hex(m_selected.rgba());
}

void LabeledColorSelect::setSelectedColor(const QColor &color)
{
    m_selected = color;
    // All cells repaint, since both the old mark and the new one change.
    for (ThemedColoredIconButton *cell : std::as_const(m_cells))
        cell->update();
}

} // namespace tovrik
