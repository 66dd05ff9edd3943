#pragma once

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {

// Coloured icon buttons in full rows across the available width: floor((width + 8) / 56)
// columns of equal width with 8 between them, rows 48 high with 8 between them, filled in
// index order; the last row may be shorter and starts at the left.
class CColoredIconButtonVerticalGrid : public QWidget {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget *(int index)>;
    static constexpr qreal spacing = 8;
    static constexpr qreal cellHeight = 48;

    struct Layout {
        int columns = 0;
        qreal cellWidth = 0;
        QList<QRectF> cells;
        qreal height = 0;
    };
    static Layout layoutFor(qreal width, int itemCount);

    CColoredIconButtonVerticalGrid(CColoredButtonType type, ItemBuilder builder, int itemCount, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> m_items;
};

} // namespace tovrik_ui
