#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/utils/box_shadow_caster.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <optional>

namespace tovrik_ui {

// The row of one entry of a selection list: a surface (the `selected` look while selected) with,
// 24 in from the sides and 12 from top and bottom, an indent bar of 16 per tree level (at most 3
// levels, 8 high, in `divider`) and 16, the entry's icon on a 36 square of its colour (the active
// colour while selected), 16, the title in bold 16 with the subtitle in regular 14 tertiary under
// it, 16, and a checkmark that pops in (and out) over 150 ms as the entry is selected. It presses
// like every tappable kit row and calls its tap with the entry.
class SelectEntryTile : public TappableWidget {
    Q_OBJECT
public:
    static constexpr int paddingH = 24, paddingV = 12, gap = 16, indentStep = 16, maxIndentLevels = 3;
    static constexpr int checkSize = 24, checkMs = 150;
    static constexpr IconData check{0xE182, CIconStyle::bold};

    // `wasSelected`: how the entry was shown before this row was made (its checkmark animates
    // from there); none: shown as it is now.
    SelectEntryTile(int depth, CBottomSheetSelectItem entry, CSurfaceType surfaceType = CSurfaceType::elevated,
                    std::optional<bool> wasSelected = std::nullopt, QWidget *parent = nullptr);

    const CBottomSheetSelectItem &item() const { return m_entry; }
    int depth() const { return m_depth; }
    // The indent bar's width (16 per level, at most 48).
    static int indentWidth(int depth);
    QColor squareColor() const;
    // How far the checkmark is shown now (0 hidden, 1 shown).
    qreal checkProgress() const;
    // The height of a row whose title (and subtitle, when it has one) fit on one line each.
    static int estimatedHeight(bool withSubtitle);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override;

private:
    // The width left to the title and subtitle in a row `width` wide.
    qreal textWidth(int width) const;
    CSurface::Look look() const;

    int m_depth;
    CBottomSheetSelectItem m_entry;
    CSurfaceType m_surfaceType;
    ShownText m_title, m_subtitle;
    TimedAnimation m_check;
    bool m_checkShown;
    BoxShadowCaster m_shadowCaster; // reads the members above
};

} // namespace tovrik_ui
