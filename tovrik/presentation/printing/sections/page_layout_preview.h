#pragma once

#include "tovrik/domain/printing/label_grid_layout.h"
#include "tovrik/domain/states/printing_enums.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QColor>
#include <QList>
#include <QRectF>

namespace tovrik {

struct PrintingFormatState;

// The colours of the preview page, the same in both schemes: the page is paper, always white, and
// greys tell filled slots, empty slots and the QR square apart on it.
struct PageLayoutPreviewStyle {
    QColor paper{Qt::white};
    QColor filledBorder = QColor::fromRgb(0xBDBDBD);
    QColor emptyFill = QColor::fromRgb(0xF7F7F7);
    QColor emptyBorder = QColor::fromRgb(0xE0E0E0);
    // The empty slot's faint mark.
    QColor emptyMark = QColor::fromRgb(0xD0D0D0);
    QColor qrSquare = QColor::fromRgb(0x616161);
    QColor nameBar = QColor::fromRgb(0x9E9E9E);
    QColor codeBar = QColor::fromRgb(0xCFCFCF);
    // The shadow under the page.
    QColor pageShadow{0, 0, 0, 26};
};

inline const PageLayoutPreviewStyle pageLayoutPreviewStyle;

// The slots of the first page of labels, in page units on the full page (594.3 × 840.51): rows of
// up to `columns` slots from the top margin down, each row centred between the side margins.
// Slot i is filled when i < totalLabels.
class PageLayoutLabelGrid {
public:
    struct Slot {
        QRectF rect;
        bool filled = false;
    };
    static QList<Slot> layoutSlots(const LabelGridLayout &layout, int slotsPerPage, int totalLabels);
};

// One slot of the preview page: a filled slot with a schematic label (the QR square, a bar for
// the name and a shorter one for the code, as the flags say), or an empty one with a faint mark.
class PageLayoutLabelPlaceholder {
public:
    static void paint(QPainter &painter, const QRectF &rect, bool filled, bool showName, bool showCode);
};

// The A4 page at its full size in page units, drawn scaled to fit `width` from the top centre:
// white, with its grid of slots.
class PageLayoutScaledPage {
public:
    static void paint(QPainter &painter, const QRectF &box, const LabelGridLayout &layout, int slotsPerPage, int totalLabels,
                      bool showName, bool showCode);
};

// What a PDF of labels will look like: "12 labels -> 2 pages" (no line when nothing prints) over
// a white A4 page `height` high with the first page's slots, filled or empty. The labels per page
// are at most what the size allows, whatever larger value is stored.
class PageLayoutPreview : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int defaultHeight = 280;
    static constexpr int summaryGap = 8;

    PageLayoutPreview(LabelSize size, int labelsPerPage, int totalLabels, const PrintingFormatState &settings,
                      int height = defaultHeight, QWidget *parent = nullptr);

    const LabelGridLayout &layout() const { return m_layout; }
    int slotsPerPage() const { return m_slots; }
    int pages() const { return m_pages; }
    // The summary line; empty when there is none.
    QString summaryText() const;
    // The page's box in the widget.
    QRectF pageRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal summaryHeight() const;

    LabelGridLayout m_layout;
    int m_slots;
    int m_total;
    int m_pages;
    bool m_showName;
    bool m_showCode;
    int m_pageHeight;
    tovrik_ui::ShownText m_summary;
};

} // namespace tovrik
