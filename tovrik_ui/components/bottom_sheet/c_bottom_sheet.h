#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <optional>

namespace tovrik_ui {

class CBottomSheetHeader;

// A plain bottom-sheet body: on `surfaceCard`, at most 90 % of the window's height, the header and
// 16 below it (when given), then the child filling the rest, 16 in from the sides, 16 below the
// header and `bottomPadding` + 24 above the bottom. A child that expands vertically makes the sheet
// take its whole allowed height; otherwise the sheet is as high as its content.
class CBottomSheet : public KitWidget {
    Q_OBJECT
public:
    struct Config {
        CBottomSheetHeader *header = nullptr;
        QWidget *child = nullptr;
        std::optional<int> bottomPadding{};
    };
    static constexpr qreal maxHeightFactor = 0.9;

    explicit CBottomSheet(const Config &config, QWidget *parent = nullptr);

    CBottomSheetHeader *header() const { return m_header; }
    QWidget *child() const { return m_child; }
    // The most height the sheet takes in its window.
    int maxHeight() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CBottomSheetHeader *m_header;
    QWidget *m_child;
    QWidget *m_body;
};

} // namespace tovrik_ui
