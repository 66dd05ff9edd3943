#pragma once

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"

#include <QScrollArea>

#include <functional>

namespace tovrik_ui {

// Coloured icon buttons in a horizontally scrolling grid of a number of rows: square cells of the
// type's outer size, 8 apart both ways, filled column by column; its height is
// rows × cell + (rows − 1) × 8. A mouse wheel (either way) or a touchpad scrolls it sideways, and
// while the cells do not all fit a thin bar along its bottom edge, in a band of its own below the
// cells, shows how much more there is. The cells sit on whatever is behind the grid (no fill).
class CColoredIconButtonHorizontalGrid : public QScrollArea {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget *(int index)>;
    static constexpr qreal spacing = 8;
    static constexpr qreal barThickness = 3;
    // The band below the cells that the thin bar runs in, so that it never covers a cell.
    static constexpr int barSpace = 8;

    CColoredIconButtonHorizontalGrid(CColoredButtonType type, ItemBuilder builder, int rows, int itemCount,
                                     QWidget *parent = nullptr);
    static int heightFor(CColoredButtonType type, int rows);
    // The cell of item `index`.
    static QRect cellFor(CColoredButtonType type, int rows, int index);
    // The thumb of the thin bar along the bottom edge (empty when everything fits).
    QRectF scrollThumbRect() const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class ScrollBar;
    void placeBar();

    int m_step; // one cell and its gap: what a notch of the wheel scrolls
    ScrollBar *m_bar;
};

} // namespace tovrik_ui
