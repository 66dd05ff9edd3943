#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

class CInfoBanner;
class CStatusChip;

enum class CPreviewRowStatus { valid, warning, error };
enum class CPreviewRowLayout { grid, inline_ };
QString toString(CPreviewRowStatus status);
QString toString(CPreviewRowLayout layout);

// One field of a previewed record.
struct CPreviewCell {
    UiText label{};
    UiText value{};
};

// One parsed record and its validation status, on a `card` surface: a status chip ("OK" green,
// "Warning" orange, "Error" red), the fields as label and value lines (grid) or as a wrapping
// flow of "label: value" (inline), an empty value shown as "—", and, unless the record is valid,
// its message in a minimal banner of the status's colour.
class CPreviewRow : public SurfaceCard {
    Q_OBJECT
public:
    static constexpr qreal labelWidth = 100;

    struct StatusLook {
        QString chipText;
        CAccentColor accent;
        IconData icon;
    };
    static StatusLook lookOf(CPreviewRowStatus status);

    CPreviewRow(CPreviewRowStatus status, const QList<CPreviewCell> &cells, const UiText &message = {},
                CPreviewRowLayout layout = CPreviewRowLayout::grid, QWidget *parent = nullptr);

    CStatusChip *statusChip() const { return m_chip; }
    // The message banner (absent for a valid record or without a message).
    CInfoBanner *banner() const { return m_banner; }
    // The value a cell shows ("—" when empty) and where it lies (inline: the whole cell).
    QString shownValue(int index) const;
    QRectF cellRect(int index) const { return places(width()).cells.value(index); }
    const TextBlock &cellBlock(int index) const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Cell {
        ShownText label;
        UiText value;
        mutable TextBlock valueBlock; // grid
        mutable TextBlock inlineBlock; // "label: value"
    };
    struct Places {
        QRectF chip, banner;
        QList<QRectF> labels, cells;
        int height = 0;
    };
    Places places(int width) const;

    QList<Cell> m_cells;
    CPreviewRowLayout m_layout;
    CStatusChip *m_chip;
    CInfoBanner *m_banner = nullptr;
};

} // namespace tovrik_ui
