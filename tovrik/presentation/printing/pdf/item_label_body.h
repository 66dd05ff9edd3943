#pragma once

#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace tovrik {

// What one label shows. Absent texts take no room.
struct ItemLabelContent {
    QString itemCode;                    // the QR code's text; "preview" is encoded when empty
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> expiration;   // already formatted
    bool showCode = true;                // the code as text under the others ("ITEM-ID" when empty)

    friend bool operator==(const ItemLabelContent &, const ItemLabelContent &) = default;
};

// One label: a white rounded box with a light grey border and a padding of 8; in it a row of the
// QR code (a square of half the label's height) and, 4 further, a column of the texts, both
// centred vertically. The name (bold 8, two lines), description (7, two lines), expiration (6,
// one line) and code (monospace 6, wrapping) shrink together down to 4 to fit; the name first
// takes what it needs and the others share the rest.
//
// One painter for every scale: lengths are in the units of the given rectangle (2.83 per
// millimetre on PDF pages, 2 per millimetre in the print sheet's preview). To draw the PDF's
// proportions at another resolution, scale the painter and pass the label in page units.
class ItemLabelBody {
public:
    static constexpr double padding = 8;
    static constexpr double gap = 4;
    static constexpr double textGap = 2;
    static constexpr double radius = 8;

    // `page`: as specified for paper and screens. `printer`: for a 1-bit thermal head drawn at
    // its own dots: every text solid black, no grey frame, no smoothing, so nothing thins out or
    // vanishes when the picture is cut to black and white.
    enum class Ink { page, printer };

    explicit ItemLabelBody(ItemLabelContent content) : m_content(std::move(content)) {}

    const ItemLabelContent &content() const { return m_content; }
    // The text the QR code encodes and the code text shown.
    QString qrText() const;
    QString codeText() const;
    // Where the QR code goes in a label drawn into `rect`.
    static QRectF qrRect(const QRectF &rect);

    void paint(QPainter &painter, const QRectF &rect, Ink ink = Ink::page) const;

private:
    ItemLabelContent m_content;
};

} // namespace tovrik
