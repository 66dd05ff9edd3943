#pragma once

#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// The selected entries of a selected-items card, each its icon on a small square of its colour,
// 8, and its title in regular 14 tertiary, in rows that wrap, 12 apart both ways.
class SelectedEntriesWrap : public KitWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 12, labelGap = 8;

    explicit SelectedEntriesWrap(const QList<CBottomSheetSelectItem> &entries, QWidget *parent = nullptr);

    // Where each entry stands in a wrap `width` wide.
    QList<QRectF> entryRects(qreal width) const;
    QString titleAt(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF entrySize(int index) const;

    QList<CBottomSheetSelectItem> m_entries;
    QList<ShownText> m_titles;
};

} // namespace tovrik_ui
