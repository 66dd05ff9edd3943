#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/components/data/c_table_options.h"

class QScrollArea;

namespace tovrik_ui {

class TableGrid;
class TableScrollbar;

// A rounded table of plain-text cells under a bold header row, on a `card` surface. Columns share
// the width (cells cut to one line or wrapped), or in `scroll` mode have a fixed width and the
// table scrolls sideways: by dragging with the mouse or a finger, with a trackpad, or by its
// scrollbar, which stays visible. Empty cells show "—". New headers or rows keep the scroll
// position.
//
//   new CTable({.headers = UiText::listOf({"name", "code"}), .rows = rows,
//               .overflow = CTableOverflow::scroll, .columnWidth = 120});
class CTable : public SurfaceCard {
    Q_OBJECT
public:
    explicit CTable(CTableOptions options, QWidget *parent = nullptr);

    void setHeaders(QList<UiText> headers);
    void setRows(QList<QList<UiText>> rows);
    const CTableOptions &options() const;
    TableGrid *grid() const { return m_grid; }
    // The horizontal scroll area and its scrollbar (scroll mode only).
    QScrollArea *scrollArea() const { return m_scrollArea; }
    TableScrollbar *scrollbar() const { return m_scrollbar; }
    int scrollPosition() const;

protected:
    int arrange(int width, bool place) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TableGrid *m_grid;
    QScrollArea *m_scrollArea = nullptr;
    TableScrollbar *m_scrollbar = nullptr;
    bool m_dragging = false;
    qreal m_dragStartX = 0;
    int m_dragStartValue = 0;
};

} // namespace tovrik_ui
