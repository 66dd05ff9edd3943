/*
 * Shows one record as a status chip, a list of fields and an optional message banner. The chip and
 * the banner are child widgets made once in the constructor, while the fields are painted by the
 * row itself. places() stacks chip, fields and banner for a width; arrange() applies the result to
 * the children and paintEvent() applies it to the fields. Both go through cellBlock(), which
 * rebuilds a field's text for the current layout and theme, so measured and painted text match.
 */
#include "tovrik_ui/components/data/c_preview_row.h"

#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/info/flow.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal padding = 16, chipGap = 12, labelGap = 12, lineSpace = 8, inlineSpacing = 16, inlineRunSpacing = 8,
                bannerGap = 12;
const QString emDash = QString(QChar(0x2014));
} // namespace

// The status is used as an index, so the names have to stay in the order of the enum's values.
QString toString(CPreviewRowStatus status)
{
    static const char *names[] = {"valid", "warning", "error"};
    return QStringLiteral("CPreviewRowStatus.") + QLatin1String(names[static_cast<int>(status)]);
}

QString toString(CPreviewRowLayout layout)
{
    return QStringLiteral("CPreviewRowLayout.") + QLatin1String(layout == CPreviewRowLayout::grid ? "grid" : "inline");
}

CPreviewRow::StatusLook CPreviewRow::lookOf(CPreviewRowStatus status)
{
    switch (status) {
    case CPreviewRowStatus::warning: return {QStringLiteral("Warning"), CAccentColor::orange, CIcons::warning};
    case CPreviewRowStatus::error: return {QStringLiteral("Error"), CAccentColor::red, CIcons::warningCircle};
    // Valid leaves the switch and takes the green look below, as would a value outside the enum.
    case CPreviewRowStatus::valid: break;
    }
    return {QStringLiteral("OK"), CAccentColor::green, CIcons::check};
}

CPreviewRow::CPreviewRow(CPreviewRowStatus status, const QList<CPreviewCell> &cells, const UiText &message,
                         CPreviewRowLayout layout, QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_layout(layout)
{
    // The two text blocks of a cell start empty; cellBlock() fills the one its layout needs.
    for (const CPreviewCell &cell : cells)
        m_cells.append({ShownText(cell.label), cell.value, {}, {}});
    const StatusLook look = lookOf(status);
    m_chip = new CStatusChip(look.chipText, look.accent, look.icon, {}, false, this);
    // A valid record never shows its message.
    if (status != CPreviewRowStatus::valid && !message.isUnset())
        m_banner = new CInfoBanner({.icon = look.icon, .title = message, .accentColor = look.accent,
                                    .variant = CInfoBannerVariant::minimal},
                                   this);
}

QString CPreviewRow::shownValue(int index) const
{
    const QString value = textOf(m_cells[index].value);
    return value.isEmpty() ? emDash : value;
}

// Refills a mutable block inside the cell and returns a reference to it, so the reference is good
// only as long as m_cells keeps that cell. The index is not checked and has to be in range.
const TextBlock &CPreviewRow::cellBlock(int index) const
{
    const ColoredTextStyles &t = scheme().textStyles;
    const Cell &cell = m_cells[index];
    if (m_layout == CPreviewRowLayout::grid) {
        cell.valueBlock.setText(shownValue(index), t.regular14Primary());
        return cell.valueBlock;
    }
    // Label and value are two runs of one block, so they keep their own colours yet wrap together
    // as one text.
    cell.inlineBlock.setRuns({{textOf(cell.label.text()) + QStringLiteral(": "), t.regular14Tertiary()},
                              {shownValue(index), t.regular14Primary()}});
    return cell.inlineBlock;
}

CPreviewRow::Places CPreviewRow::places(int width) const
{
    Places p;
    const QRectF box = contentBox(width, QMarginsF(padding, padding, padding, padding));
    const QSizeF chip(m_chip->sizeHint());
    p.chip = QRectF(box.topLeft(), chip);
    qreal y = p.chip.bottom() + chipGap;
    if (m_layout == CPreviewRowLayout::grid) {
        const qreal valueLeft = box.left() + labelWidth + labelGap;
        // In a content box 300 wide, the values start 112 from its left edge and get 188. A box
        // narrower than the label column gives them 0 instead of a negative width.
        const qreal valueWidth = std::max<qreal>(0, box.right() - valueLeft);
        for (int i = 0; i < m_cells.size(); ++i) {
            const qreal labelHeight = m_cells[i].label.block(texts(), scheme().textStyles.regular14Tertiary()).heightForWidth(labelWidth);
            const qreal valueHeight = cellBlock(i).heightForWidth(valueWidth);
            p.labels.append(QRectF(box.left(), y, labelWidth, labelHeight));
            p.cells.append(QRectF(valueLeft, y, valueWidth, valueHeight));
            // The taller side sets the row's height: a label of 20 beside a value of 40 moves the
            // next row down by 48. The space is also added after the last row.
            y += std::max(labelHeight, valueHeight) + lineSpace;
        }
    } else {
        QList<QSizeF> sizes;
        for (int i = 0; i < m_cells.size(); ++i) {
            const TextBlock &block = cellBlock(i);
            // A cell takes its one-line width, but at most a full line of the flow; a longer one
            // wraps, and its height is measured at that reduced width.
            const qreal w = std::min(block.lineSize().width(), box.width());
            sizes.append(QSizeF(w, block.heightForWidth(w)));
        }
        const Flow::Result flow = Flow::place(sizes, box.width(), inlineSpacing, inlineRunSpacing);
        // The flow's rectangles are relative to its own corner, so they are moved to the content
        // box and below the chip. p.labels stays empty in this layout, and paintEvent() reads it
        // only for the grid.
        for (const QRectF &r : flow.rects)
            p.cells.append(r.translated(box.left(), y));
        y += flow.height;
    }
    if (m_banner) {
        y += bannerGap;
        p.banner = QRectF(box.left(), y, box.width(), m_banner->heightForWidth(int(box.width())));
        y = p.banner.bottom();
    }
    // y is already a widget coordinate that includes the top inset, so only the bottom padding and
    // border are added.
    p.height = int(std::ceil(y + padding + CSurface::borderWidth));
    return p;
}

int CPreviewRow::arrange(int width, bool place) const
{
    const Places p = places(width);
    // Without place this is a pure measurement, and the children are left where they are.
    if (place) {
        m_chip->setGeometry(p.chip.toRect());
        if (m_banner)
            m_banner->setGeometry(p.banner.toRect());
    }
    return p.height;
}

void CPreviewRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const Places p = places(width());
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_layout == CPreviewRowLayout::grid)
            m_cells[i].label.block(texts(), scheme().textStyles.regular14Tertiary()).paintWrapped(painter, p.labels[i]);
        cellBlock(i).paintWrapped(painter, p.cells[i]);
    }
}

} // namespace tovrik_ui
