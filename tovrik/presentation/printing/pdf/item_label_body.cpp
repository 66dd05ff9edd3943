/*
 * Draws one label into a rectangle: paper first, then the QR code on the left, then a column of
 * texts beside it. The name is sized first against the full inner height, and fitShared gives the
 * other texts whatever height it leaves. Heights are measured before any text is drawn, since the
 * column can only be centred once its total is known. Painter state is saved at the start and
 * restored at the end, so hints, pen and brush do not carry over to the caller.
 */
#include "tovrik/presentation/printing/pdf/item_label_body.h"

#include "tovrik/presentation/printing/pdf/page_colors.h"
#include "tovrik/presentation/printing/pdf/page_text.h"
#include "tovrik/presentation/printing/pdf/qr_code_painter.h"

#include <QPainter>

#include <algorithm>

namespace tovrik {

namespace {

// These styles copy their colours during static initialisation, so pageColors must be initialised
// earlier; including its header above ensures that.
const PageTextStyle kName{.family = PageTextStyle::Family::nunito, .size = 8, .bold = true, .color = pageColors.text, .maxLines = 2};
const PageTextStyle kDescription{.family = PageTextStyle::Family::nunito, .size = 7, .bold = false, .color = pageColors.secondaryText, .maxLines = 2};
const PageTextStyle kExpiration{.family = PageTextStyle::Family::nunito, .size = 6, .bold = false, .color = pageColors.tertiaryText, .maxLines = 1};
const PageTextStyle kCode{.family = PageTextStyle::Family::monospace, .size = 6, .bold = false, .color = pageColors.tertiaryText, .maxLines = 100};
// Floor for the texts under the name only; the name stops at the separate minimum in fitPageText.
constexpr int kLabelBodyMinSize = 4;

struct Entry {
    QString text;
    PageTextStyle style;
};

// The entries under the name at the largest common shrink that fits `height`, gaps included;
// at the smallest sizes the last entries are cut to what is left.
QList<PageTextBlock> fitShared(const QList<Entry> &entries, double width, double height)
{
    // The largest style decides how many steps are tried. Sizes 7, 6 and 6 give shrinks 0 to 3,
    // and at 3 all of them stand at 4. With no entries the loop never runs and the result is
    // empty.
    int largest = 0;
    for (const Entry &e : entries)
        largest = std::max(largest, e.style.size);
    QList<PageTextBlock> blocks;
    for (int shrink = 0; shrink <= largest - kLabelBodyMinSize; ++shrink) {
        blocks.clear();
        double total = 0;
        bool fits = true;
        for (const Entry &e : entries) {
            blocks.append(PageTextBlock(e.text, e.style.withSize(std::max(kLabelBodyMinSize, e.style.size - shrink)), width));
            // A gap is charged before each entry, the first included; paint adds its gaps the same
            // way, so the two must change together.
            total += ItemLabelBody::textGap + blocks.last().height();
            fits = fits && blocks.last().fits();
        }
        // The small tolerance keeps rounding in the sum from rejecting an exact fit.
        if (fits && total <= height + 1e-9)
            return blocks;
    }
    // Even the smallest sizes overflow: keep the lines that fit, in order.
    double left = height;
    for (PageTextBlock &block : blocks) {
        left -= ItemLabelBody::textGap;
        const int lines = block.lineHeight() > 0 ? std::max(0, static_cast<int>((left + 1e-9) / block.lineHeight())) : 0;
        if (lines < block.lines().size())
            block = block.limitedTo(lines);
        left -= block.height();
    }
    return blocks;
}

} // namespace

// The fallback keeps the text non-empty, because encoding zero bytes fails and shapeFor would
// throw.
QString ItemLabelBody::qrText() const { return m_content.itemCode.isEmpty() ? QStringLiteral("preview") : m_content.itemCode; }

QString ItemLabelBody::codeText() const { return m_content.itemCode.isEmpty() ? QStringLiteral("ITEM-ID") : m_content.itemCode; }

QRectF ItemLabelBody::qrRect(const QRectF &rect)
{
    // A label 80 high at the origin gets a square of 40 at (8, 20), so its text column starts at
    // 52.
    const double side = rect.height() / 2;
    return QRectF(rect.left() + padding, rect.center().y() - side / 2, side, side);
}

void ItemLabelBody::paint(QPainter &painter, const QRectF &rect, Ink ink) const
{
    const bool printer = ink == Ink::printer;
    const auto inked = [printer](PageTextStyle style) {
        if (printer)
            style.color = pageColors.text;
        return style;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !printer);
    painter.setRenderHint(QPainter::TextAntialiasing, !printer);
    if (printer) {
        painter.fillRect(rect, pageColors.paper);
    } else {
        painter.setPen(QPen(pageColors.labelFrame, 1));
        painter.setBrush(pageColors.paper);
        // A pen of width 1 straddles its path, so the half-unit inset keeps the whole stroke
        // inside the rectangle.
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

    const QRectF inner = rect.adjusted(padding, padding, -padding, -padding);
    const QRectF qr = qrRect(rect);
    QrCodePainter::paint(painter, qr, qrText());

    const double columnLeft = qr.right() + gap;
    const double width = inner.right() - columnLeft;
    const double height = inner.height();
    // A label too narrow or too low for a column shows the QR code alone.
    if (width > 0 && height > 0) {
        QList<PageTextBlock> blocks;
        if (m_content.name)
            blocks.append(fitPageText(*m_content.name, inked(kName), width, height));
        const double nameHeight = blocks.isEmpty() ? 0 : blocks.first().height();
        QList<Entry> rest;
        // An empty description is dropped like an absent one, since even an entry without lines
        // would cost a gap.
        if (m_content.description && !m_content.description->isEmpty())
            rest.append({*m_content.description, inked(kDescription)});
        if (m_content.expiration)
            rest.append({*m_content.expiration, inked(kExpiration)});
        if (m_content.showCode)
            rest.append({codeText(), inked(kCode)});
        const QList<PageTextBlock> shared = fitShared(rest, width, height - nameHeight);

        double total = nameHeight;
        for (const PageTextBlock &block : shared)
            total += textGap + block.height();
        double y = inner.top() + (height - total) / 2;
        if (!blocks.isEmpty()) {
            blocks.first().paint(painter, QPointF(columnLeft, y));
            y += nameHeight;
        }
        for (const PageTextBlock &block : shared) {
            y += textGap;
            block.paint(painter, QPointF(columnLeft, y));
            y += block.height();
        }
    }
    painter.restore();
}

} // namespace tovrik
