#pragma once

#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/utils/icon_data.h"

#include <memory>

namespace tovrik_ui {

class IconSquare;

// A statistic as a row: a small square tinted with the row's colour, the label in regular 16,
// and the value in bold 16 at the end, with a chevron when the row can be tapped. With
// `dimWhenZero` a value of 0 greys the row out (no chevron) while a tap still runs onTap. No press
// effect.
class CStatRow : public COptionTile {
    Q_OBJECT
public:

    CStatRow(IconData icon, QColor color, const UiText &label, int value, std::function<void()> onTap = {},
             bool dimWhenZero = false, QWidget *parent = nullptr);

    void setValue(int value);
    int value() const;
    bool isMuted() const;
    // The row's colour in the active scheme (the disabled text colour while muted).
    QColor rowColor() const;
    IconSquare *square() const;
    // Whether the chevron is shown.
    bool showsChevron() const { return hasTap() && !isMuted(); }

    // What the square and the value paint from. They share it rather than ask the row, which
    // is not yet built while the tile adopts them, nor still a row while the tile deletes them.
    struct Look;

private:
    CStatRow(std::shared_ptr<Look> look, IconData icon, const UiText &label, std::function<void()> onTap, QWidget *parent);

    std::shared_ptr<Look> m_look;
};

} // namespace tovrik_ui
