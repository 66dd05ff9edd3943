/*
 * Stacks a title, a styled description and a check mark at the lower right, all painted by the
 * card itself. arrange() and paintEvent() each work out the stack from the same paddings and text
 * blocks, so a change to one must be made in the other. The selection and the accent affect
 * colours and the mark but not the height, so their setters repaint and refresh the shadow without
 * a new layout.
 */
#include "tovrik_ui/components/cards/c_selectable_card.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal selectableCardPadding = 16, selectableCardSubtitleGap = 8;
}

CSelectableCard::CSelectableCard(Options o, QWidget *parent)
    : SurfaceCard(CSurfaceType::input, parent), m_accent(o.accentColor), m_title(std::move(o.title)),
      m_subtitle(std::move(o.subtitle)), m_selected(o.isSelected), m_check(o.isSelected)
{
    setOnTap(std::move(o.onTap));
    setPressEffect(true); // it shrinks while pressed, with or without a tap action
    connect(&m_check, &CheckMark::changed, this, qOverload<>(&QWidget::update));
}

CSurface::Look CSelectableCard::selectionLook(const CustomColorScheme &s, bool selected, CAccentColor accent,
                                              CSurfaceType unselectedType)
{
    // The accent plays no part until the card is selected. In the dark scheme a selected card
    // keeps its unselected type and takes a tinted fill; otherwise it changes to the selected type
    // and the accent is passed as a colour of its own.
    if (!selected)
        return CSurface::resolve(s, unselectedType);
    if (s.isDark())
        return CSurface::resolve(s, unselectedType, s.accentTint20For(accent));
    return CSurface::resolve(s, CSurfaceType::selected, std::nullopt, true, s.accentColor(accent));
}

CSurface::Look CSelectableCard::surfaceLook() const { return selectionLook(scheme(), m_selected, m_accent, CSurfaceType::input); }

void CSelectableCard::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_check.setShown(selected);
    update();
    refreshShadow();
}

void CSelectableCard::setAccentColor(CAccentColor accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    update();
    refreshShadow();
}

const TextBlock &CSelectableCard::subtitleBlock() const
{
    const CustomColorScheme &s = scheme();
    // The runs are built anew on each call, since their colours come from the current scheme.
    // Without a builder the block gets no runs. The returned reference is to a shared member that
    // the next call refills.
    m_subtitleBlock.setRuns(m_subtitle ? m_subtitle(s).flatten(s.textStyles.regular14Secondary(), texts()) : QList<TextSpan::Run>{});
    return m_subtitleBlock;
}

int CSelectableCard::arrange(int width, bool) const
{
    const QRectF box = contentBox(width, QMarginsF(selectableCardPadding, selectableCardPadding, selectableCardPadding, selectableCardPadding));
    const qreal title = m_title.block(texts(), scheme().textStyles.bold16Primary()).heightForWidth(box.width());
    const qreal subtitle = subtitleBlock().heightForWidth(box.width());
    // The mark's 24 pixels are counted even when it is hidden, so selecting does not change the
    // height. A title of 20 and a description of 34 give 32 + 20 + 8 + 34 + 24 = 118, plus the two
    // borders.
    return int(std::ceil(2 * (CSurface::borderWidth + selectableCardPadding) + title + selectableCardSubtitleGap + subtitle + CheckMark::size));
}

void CSelectableCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // This has to come before the drawing, so that the press effect covers the surface, the texts
    // and the mark alike.
    applyMotion(painter);
    paintSurface(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    QRectF box = contentBox(width(), QMarginsF(selectableCardPadding, selectableCardPadding, selectableCardPadding, selectableCardPadding));
    const TextBlock &title = m_title.block(texts(), s.textStyles.bold16Primary());
    const qreal titleHeight = title.heightForWidth(box.width());
    title.paintWrapped(painter, QRectF(box.left(), box.top(), box.width(), titleHeight));
    const TextBlock &subtitle = subtitleBlock();
    const qreal subtitleTop = box.top() + titleHeight + selectableCardSubtitleGap;
    const qreal subtitleHeight = subtitle.heightForWidth(box.width());
    subtitle.paintWrapped(painter, QRectF(box.left(), subtitleTop, box.width(), subtitleHeight));
    const QRectF check(box.right() - CheckMark::size, subtitleTop + subtitleHeight, CheckMark::size, CheckMark::size);
    m_check.paint(painter, check, s.accentColor(m_accent));
}

} // namespace tovrik_ui
