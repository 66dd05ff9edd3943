#pragma once

#include "tovrik_ui/components/data/c_table_options.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"

namespace tovrik_ui {

// The cells of a CTable: the header row on surfaceInput and the data rows, each but the last with
// a 1-pixel divider under it. It paints clipped to the rounded box it is seen through (its parent
// viewport when it scrolls, else itself). Rows with fewer cells than the widest row or the header
// are filled up with "—", so every column lines up.
class TableGrid : public KitWidget {
    Q_OBJECT
public:
    static constexpr qreal rowVerticalPadding = 12, autoColumnLimit = 240, clipRadius = 12;

    explicit TableGrid(CTableOptions options, QWidget *parent = nullptr);

    const CTableOptions &options() const { return m_options; }
    void setHeaders(QList<UiText> headers);
    void setRows(QList<QList<UiText>> rows);
    int columnCount() const;
    // The viewport the grid scrolls in: it paints clipped to that box instead of its own.
    void setSeenThrough(QWidget *viewport) { m_viewport = viewport; }
    // The text a cell shows ("—" for an empty or missing one); row -1 is the header.
    QString cellText(int row, int column) const;

    // The width the cells need (scroll mode) and the height at a width.
    qreal naturalWidth() const;
    qreal heightAt(qreal width) const;
    // Where the rows and the dividers lie at the current width (row 0 is the header).
    QList<QRectF> rowRects() const { return geometry(width()).rows; }
    QList<QRectF> dividerRects() const;
    // The text box of a cell at the current width (row -1 is the header).
    QRectF cellTextRect(int row, int column) const;
    const TextBlock &cellBlock(int row, int column) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Geometry {
        qreal width = -1;
        QList<qreal> columns; // text width of each column
        QList<QRectF> rows;   // the header first
        qreal height = 0;
    };
    const Geometry &geometry(qreal width) const;
    QList<qreal> autoColumns() const;
    TextStyle styleOf(int row) const;
    const UiText *textAt(int row, int column) const;
    void changed();

    CTableOptions m_options;
    // The laid-out text of every cell, the header first, made on first use.
    mutable QList<QList<TextBlock>> m_blocks;
    mutable Geometry m_geometry;
    QWidget *m_viewport = nullptr;
};

} // namespace tovrik_ui
