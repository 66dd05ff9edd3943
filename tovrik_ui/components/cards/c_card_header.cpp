/*
 * Lays out and paints a card's header row: optional icon button, wrapping title, trailing widgets
 * and a turning caret. places() computes the geometry of the painted parts and the total height,
 * and arrange() derives the child widgets' positions from it. The title and caret are painted
 * directly, while the other parts are real child widgets.
 */
#include "tovrik_ui/components/cards/c_card_header.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal caretSize = 24, topPadding = 16, contentGap = 8, titleGap = 16, firstTrailingGap = 16, trailingGap = 8;

// A minimum size set on a child can exceed its hint, so the larger of the two is used in each
// direction, both for measuring and for placing.
QSize hintOf(const QWidget *w) { return w->sizeHint().expandedTo(w->minimumSize()); }
} // namespace

CCardHeader::CCardHeader(CColoredIconButton *iconButton, const UiText &title, QList<QWidget *> trailing, bool hasCaret,
                         bool hasContent, bool expanded, std::function<void()> onTap, QWidget *parent)
    : ArrangedWidget(parent), m_iconButton(iconButton), m_title(title), m_trailing(std::move(trailing)),
      m_hasCaret(hasCaret), m_hasContent(hasContent), m_expanded(expanded), m_turnFrom(expanded ? 1 : 0),
      m_turn(caretTurnMs, curves::easeOutCubic)
{
    // Reparenting gives the header ownership of the caller's widgets and makes their geometry
    // relative to it, as arrange() needs.
    if (m_iconButton)
        m_iconButton->setParent(this);
    for (QWidget *w : m_trailing)
        w->setParent(this);
    // The caret starts at rest: m_turnFrom already equals the target for the initial state.
    m_turn.finish();
    connect(&m_turn, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Always a tap area with its highlight; without a callback a tap changes nothing.
    setOnTap(std::move(onTap));
}

void CCardHeader::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // Must be read before m_expanded changes, because caretTurn() takes its target from that flag.
    // A reversal at 0.6 of the turn then runs from 0.6 back to 0 without a jump.
    m_turnFrom = caretTurn();
    m_expanded = expanded;
    m_turn.start();
}

qreal CCardHeader::caretTurn() const
{
    const qreal to = m_expanded ? 1 : 0;
    return m_turnFrom + (to - m_turnFrom) * m_turn.value();
}

// The fixed parts claim their widths first and the title gets the rest. At width 320 with a 40 by
// 40 icon button, one 60 wide trailing widget and the caret, left is 56 and the trailing part 16 +
// 60 + 8 + 24 = 108, leaving 156 for the title.
CCardHeader::Places CCardHeader::places(int width) const
{
    Places p;
    qreal left = 0;
    qreal rowHeight = 0;
    if (m_iconButton) {
        const QSize s = hintOf(m_iconButton);
        left = s.width() + titleGap;
        rowHeight = s.height();
    }
    qreal trailingWidth = 0;
    int count = 0;
    for (const QWidget *w : m_trailing) {
        const QSize s = hintOf(w);
        trailingWidth += (count++ == 0 ? firstTrailingGap : trailingGap) + s.width();
        rowHeight = std::max<qreal>(rowHeight, s.height());
    }
    if (m_hasCaret) {
        // The caret counts as one more trailing item: it takes the gap of 16 when it stands alone
        // and 8 after other widgets.
        trailingWidth += (count++ == 0 ? firstTrailingGap : trailingGap) + caretSize;
        rowHeight = std::max(rowHeight, caretSize);
    }
    const qreal titleWidth = std::max<qreal>(0, width - left - trailingWidth);
    // The title wraps, so its height is known only once its width is settled, and a long title can
    // make the whole row taller.
    const qreal titleHeight = m_title.block(texts(), scheme().textStyles.bold16Primary()).heightForWidth(titleWidth);
    rowHeight = std::max(rowHeight, titleHeight);
    p.title = QRectF(left, topPadding + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
    p.caret = m_hasCaret ? QRectF(width - caretSize, topPadding + (rowHeight - caretSize) / 2, caretSize, caretSize) : QRectF();
    p.height = int(std::ceil(topPadding + rowHeight + (m_hasContent ? contentGap : 0)));
    return p;
}

int CCardHeader::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place) {
        // Recovers the row height from the total, which was rounded up, so it can exceed the one
        // in places() by less than a pixel.
        const qreal rowTop = topPadding, rowHeight = p.height - topPadding - (m_hasContent ? contentGap : 0);
        auto put = [&](QWidget *w, qreal x) {
            const QSize s = hintOf(w);
            w->setGeometry(int(std::lround(x)), int(std::lround(rowTop + (rowHeight - s.height()) / 2)), s.width(), s.height());
            return x + s.width();
        };
        if (m_iconButton)
            put(m_iconButton, 0);
        // Trailing widgets start where the title's allotted width ends, not where its text ends,
        // which keeps them at the right edge beside a short title.
        qreal x = p.title.right();
        int count = 0;
        for (QWidget *w : m_trailing)
            x = put(w, x + (count++ == 0 ? firstTrailingGap : trailingGap));
    }
    return p.height;
}

QRectF CCardHeader::caretRect() const { return places(width()).caret; }
QRectF CCardHeader::titleRect() const { return places(width()).title; }

void CCardHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    m_title.block(texts(), s.textStyles.bold16Primary()).paintWrapped(painter, p.title);
    if (m_hasCaret) {
        painter.save();
        // Rotation acts about the origin, so the origin is moved to the caret's centre and back. A
        // full turn is 90 degrees, from pointing right to pointing down.
        painter.translate(p.caret.center());
        painter.rotate(90 * caretTurn());
        painter.translate(-p.caret.center());
        IconPainter::paint(painter, p.caret, CIcons::caretRight, caretSize, s.textTertiary);
        painter.restore();
    }
}

} // namespace tovrik_ui
