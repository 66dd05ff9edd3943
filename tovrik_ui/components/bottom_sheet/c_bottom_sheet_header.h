#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <optional>

namespace tovrik_ui {

class TextSpanView;

// The header every sheet page puts in its top bar: on `surfaceElevated`, 16 in from the sides and
// 8 from top and bottom, an optional drag handle (32 × 4 in `divider`, 4 below the top and 4 above
// the title row), the title row (leading view and 16, the title in bold 20 on one line cut with
// "…", 16 and the trailing view), then the bottom view and, 8 below, the subtitle in regular 14
// tertiary. Texts are plain text.
class CBottomSheetHeader : public KitWidget {
    Q_OBJECT
public:
    struct Config {
        UiText title{};
        // A back button in paged sheets.
        QWidget *leading = nullptr;
        // Actions at the right.
        QWidget *trailing = nullptr;
        bool showDragHandle = false;
        // Shown under the title row.
        QWidget *bottom = nullptr;
        std::optional<UiText> subtitle{};
    };
    static constexpr int dragHandleWidth = 32, dragHandleHeight = 4;

    explicit CBottomSheetHeader(const Config &config, QWidget *parent = nullptr);

    TextSpanView *titleView() const { return m_title; }
    TextSpanView *subtitleView() const { return m_subtitle; }
    // The drag handle's place (empty without one).
    QRect dragHandleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_showDragHandle;
    TextSpanView *m_title;
    TextSpanView *m_subtitle = nullptr;
};

} // namespace tovrik_ui
