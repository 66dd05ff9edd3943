#pragma once

#include "tovrik_ui/gallery/preview_data.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace tovrik_ui::gallery {

// Labels about to be imported in one of three layouts: cards (a column of label cards, 8 below
// each), table (fixed columns on a card, scrolling sideways, at least 600 wide) or compact (one
// line per label on a card). The remove action gets the row's number.
class LabelPreviewTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int minTableWidth = 600;

    LabelPreviewTable(QList<LabelPreviewData> rows, std::function<void(int rowNumber)> onRemove,
                      LabelPreviewLayout layout = LabelPreviewLayout::cards, QWidget *parent = nullptr);

    LabelPreviewLayout layout() const { return m_layout; }
    // The lines of the table and compact layouts, top to bottom (the table's header first).
    const QList<QWidget *> &lines() const { return m_lines; }
    // How many of those lines draw a divider below them.
    int dividerCount() const;
    // The table layout's sideways scrolling area (null in the other layouts).
    QScrollArea *scrollArea() const { return m_scrollArea; }

private:
    QWidget *buildCards();
    QWidget *buildTable();
    QWidget *buildCompact();

    QList<LabelPreviewData> m_rows;
    std::function<void(int)> m_onRemove;
    LabelPreviewLayout m_layout;
    QList<QWidget *> m_lines;
    QScrollArea *m_scrollArea = nullptr;
};

} // namespace tovrik_ui::gallery
