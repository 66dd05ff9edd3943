#pragma once

#include "tovrik/presentation/components/pickers/selection_icon_category.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tovrik {

class ThemedColoredIconButton;

// One category of icons as a grid of large coloured icon buttons under a header (the given view,
// else a label with the category's title), 12 apart. The cell whose code point is the selected
// icon's (in any style) is filled with `primary` and has a white glyph; the others are
// `surfaceElevated` with `textTertiary` glyphs. A tap hands the icon to `onSelect`; the field
// keeps no selection of its own (the caller passes the new one back with setSelectedIcon).
// Vertical: full rows across the width; horizontal: two rows scrolling sideways.
class LabeledIconSelect : public QWidget {
    Q_OBJECT
public:
    struct Config {
        SelectionIconCategory category;
        tovrik_ui::IconData selectedIcon;
        QWidget *header = nullptr;
        std::function<void(const tovrik_ui::IconData &)> onSelect{};
        bool horizontal = false;
    };

    explicit LabeledIconSelect(Config config, QWidget *parent = nullptr);

    void setSelectedIcon(const tovrik_ui::IconData &icon);
    const tovrik_ui::IconData &selectedIcon() const { return m_selected; }
    const QList<ThemedColoredIconButton *> &cells() const { return m_cells; }
    // Whether `icon` shows as the selected one (its code point is the selected one's).
    bool isHighlighted(const tovrik_ui::IconData &icon) const { return icon.codePoint == m_selected.codePoint; }

private:
    tovrik_ui::IconData m_selected;
    QList<ThemedColoredIconButton *> m_cells;
};

} // namespace tovrik
