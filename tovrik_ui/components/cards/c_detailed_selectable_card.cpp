/*
 * Lays out and paints a selectable card from one set of rectangles. places() computes them for a
 * width; arrange() uses them for the height and the child widgets, and paintEvent() for the text
 * and the check mark, so painted and placed parts agree. The selection is held in m_selected, and
 * setSelected() passes each change on to the check mark and the expanding content.
 */
#include "tovrik_ui/components/cards/c_detailed_selectable_card.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/cards/c_selectable_card.h"
#include "tovrik_ui/components/cards/expanding_box.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal detailedSelectableCardPadding = 16, captionGap = 8, iconGap = 8, checkGap = 4, detailedSelectableCardContentGap = 16;
}

// The icon button and the selected child may both be null. The gap above the child is handed to
// the ExpandingBox, so places() adds none between the title row and the content.
CDetailedSelectableCard::CDetailedSelectableCard(Options o, QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_accent(o.accentColor), m_title(std::move(o.title)),
      m_caption(std::move(o.caption)), m_iconButton(o.iconButton), m_selected(o.isSelected), m_check(o.isSelected)
{
    setOnTap(std::move(o.onTap));
    if (m_iconButton)
        m_iconButton->setParent(this);
    if (o.selectedChild)
        m_content = new ExpandingBox(o.selectedChild, m_selected, int(detailedSelectableCardContentGap), this);
    // A repaint is enough while the mark animates, because places() reserves its square whether or
    // not it is shown.
    connect(&m_check, &CheckMark::changed, this, qOverload<>(&QWidget::update));
}

CSurface::Look CDetailedSelectableCard::surfaceLook() const
{
    return CSelectableCard::selectionLook(scheme(), m_selected, m_accent, CSurfaceType::card);
}

void CDetailedSelectableCard::setSelected(bool selected)
{
    // Setting the same state again must not restart the mark's animation.
    if (selected == m_selected)
        return;
    // surfaceLook() reads m_selected, so it has to change before the repaint and the shadow
    // refresh below.
    m_selected = selected;
    m_check.setShown(selected);
    if (m_content)
        m_content->setOpen(selected);
    update();
    refreshShadow();
}

CDetailedSelectableCard::Places CDetailedSelectableCard::places(int width) const
{
    const ColoredTextStyles &t = scheme().textStyles;
    Places p;
    const QRectF box = contentBox(width, QMarginsF(detailedSelectableCardPadding, detailedSelectableCardPadding, detailedSelectableCardPadding, detailedSelectableCardPadding));
    // The text column stops short of the check mark at the right, so long texts wrap before it. In
    // a box 300 wide the column is 300 - 4 - 24 = 272; an icon button 40 wide then leaves 272 - 48
    // = 224 for the title.
    const qreal columnWidth = std::max<qreal>(0, box.width() - checkGap - CheckMark::size);
    qreal y = box.top();
    if (!m_caption.text().isUnset()) {
        const qreal h = m_caption.block(texts(), t.regular14Tertiary()).heightForWidth(columnWidth);
        p.caption = QRectF(box.left(), y, columnWidth, h);
        y += h + captionGap;
    }
    const QSizeF icon = m_iconButton ? QSizeF(m_iconButton->sizeHint()) : QSizeF();
    const qreal titleLeft = box.left() + (m_iconButton ? icon.width() + iconGap : 0);
    const qreal titleWidth = std::max<qreal>(0, box.left() + columnWidth - titleLeft);
    const qreal titleHeight = m_title.block(texts(), t.bold16Primary()).heightForWidth(titleWidth);
    const qreal rowHeight = std::max(icon.height(), titleHeight);
    p.iconButton = QRectF(QPointF(box.left(), y + (rowHeight - icon.height()) / 2), icon);
    p.title = QRectF(titleLeft, y + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
    // With no caption and a short title row, the mark can reach lower than the row; the content
    // then starts below the mark.
    const qreal bottom = std::max(y + rowHeight, box.top() + CheckMark::size);
    p.check = QRectF(box.right() - CheckMark::size, box.top(), CheckMark::size, CheckMark::size);
    const qreal contentHeight = m_content ? m_content->heightForWidth(int(box.width())) : 0;
    p.content = QRectF(box.left(), bottom, box.width(), contentHeight);
    p.height = int(std::ceil(bottom + contentHeight + detailedSelectableCardPadding + CSurface::borderWidth));
    return p;
}

int CDetailedSelectableCard::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place) {
        if (m_iconButton)
            m_iconButton->setGeometry(p.iconButton.toRect());
        if (m_content)
            m_content->setGeometry(p.content.toRect());
    }
    return p.height;
}

void CDetailedSelectableCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    // places() leaves the caption's rectangle null when the caption is unset.
    if (!p.caption.isNull())
        m_caption.block(texts(), s.textStyles.regular14Tertiary()).paintWrapped(painter, p.caption);
    m_title.block(texts(), s.textStyles.bold16Primary()).paintWrapped(painter, p.title);
    m_check.paint(painter, p.check, s.accentColor(m_accent));
}

} // namespace tovrik_ui
