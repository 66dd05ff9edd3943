#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik_ui {

class CChip;
class TappableWidget;

// The card that sums up a selection: on a dashed `card` surface (16 in from the sides and below),
// a header (16 above, 8 below) with the title in bold 16, 16, a big chip with the number of
// entries selected anywhere in the tree, 8, and a caret that turns a quarter while open. A tap on
// the header opens or closes the card (it starts closed); open, it shows each selected entry's
// icon square and title in a wrapping row, 12 apart. The caret turns over 150 ms and the height
// follows over 250 ms.
class CBottomSheetSelectedItemsCard : public KitWidget {
    Q_OBJECT
public:
    static constexpr int turnMs = 150, resizeMs = 250, entrySpacing = 12;

    // Every caller's title is "Selected Items".
    CBottomSheetSelectedItemsCard(const QList<CBottomSheetSelectItem> &items, const UiText &title, QWidget *parent = nullptr);

    // The selected entries, in tree order.
    const QList<CBottomSheetSelectItem> &selectedEntries() const { return m_selected; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    TappableWidget *header() const { return m_header; }
    CChip *countChip() const { return m_count; }
    // The selected entries, each a CLabelWithColoredIconButton, in rows that wrap 12 apart.
    QWidget *entries() const { return m_entries; }
    // The height shown of the open part now (0 while closed).
    int shownBodyHeight() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateBody();

    QList<CBottomSheetSelectItem> m_selected;
    bool m_expanded = false;
    TappableWidget *m_header;
    CChip *m_count;
    QWidget *m_caret;
    QWidget *m_body;
    QWidget *m_entries;
    TimedAnimation m_turn;
    TimedAnimation m_resize;
};

} // namespace tovrik_ui
