/*
 * Combines child widgets, the icon button and the chips, with a title, a description and an
 * example that the card paints itself. places() measures them from top to bottom for a width.
 * arrange() returns the height and, when asked to place, moves the children, while paintEvent()
 * paints the texts from the same calculation. A change to the vertical order therefore starts in
 * places().
 */
#include "tovrik_ui/components/info/c_option_card.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/info/flow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal optionCardPadding = 16, optionCardTitleGap = 8, descriptionGap = 8, exampleGap = 4, chipsGap = 12, optionCardChipSpacing = 8;
}

COptionCard::COptionCard(Options o, QWidget *parent)
    : SurfaceCard(CSurfaceType::elevated, parent), m_title(std::move(o.title)), m_description(std::move(o.description)),
      m_example(std::move(o.example))
{
    m_iconButton = new CColoredIconButton(CColoredButtonType::small, o.iconBackgroundColor, o.icon, {}, std::nullopt, true, this);
    // An invalid colour counts as none given, and the background is then taken from the accent
    // through a function of the scheme. The accent is captured by value because the options end
    // with the constructor.
    if (!o.iconBackgroundColor.isValid())
        m_iconButton->setBackgroundFromScheme([accent = o.accentColor](const CustomColorScheme &s) { return s.accentColor(accent); });
    // The card is the parent of the chips, as of the button, so Qt deletes them with it.
    for (const UiText &chip : o.chips)
        m_chips.append(new CStatusChip(chip, o.accentColor, {}, {}, false, this));
}

// Serves the description and the example alike: fills the caller's block with the span's runs in
// the present scheme, or empties it when there is no builder, and returns that same block. Each
// text has a block of its own, so filling one leaves the other intact.
const TextBlock &COptionCard::spanBlock(const TextSpanBuilder &span, TextBlock &block) const
{
    const CustomColorScheme &s = scheme();
    block.setRuns(span ? span(s).flatten(s.textStyles.regular14Primary(), texts()) : QList<TextSpan::Run>{});
    return block;
}

COptionCard::Places COptionCard::places(int width) const
{
    Places p;
    const QRectF box = contentBox(width, QMarginsF(optionCardPadding, optionCardPadding, optionCardPadding, optionCardPadding));
    const QSizeF icon(m_iconButton->sizeHint());
    const qreal titleLeft = box.left() + icon.width() + optionCardTitleGap;
    const qreal titleWidth = std::max<qreal>(0, box.right() - titleLeft);
    const qreal titleHeight = m_title.block(texts(), scheme().textStyles.bold16Primary()).heightForWidth(titleWidth);
    // The taller of button and title sets the row, and the other is centred in it.
    const qreal rowHeight = std::max(icon.height(), titleHeight);
    p.iconButton = QRectF(QPointF(box.left(), box.top() + (rowHeight - icon.height()) / 2), icon);
    p.title = QRectF(titleLeft, box.top() + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
    const qreal descriptionTop = box.top() + rowHeight + descriptionGap;
    p.description = QRectF(box.left(), descriptionTop, box.width(), spanBlock(m_description, m_descriptionBlock).heightForWidth(box.width()));
    // The gaps do not depend on the content: the example starts 4 below the description's bottom,
    // and the chips 12 below the example's, even when a text is empty.
    const qreal exampleTop = p.description.bottom() + exampleGap;
    p.example = QRectF(box.left(), exampleTop, box.width(), spanBlock(m_example, m_exampleBlock).heightForWidth(box.width()));
    p.chipsTop = p.example.bottom() + chipsGap;
    // Only the height is used here; arrange() repeats the call with the real origin to place the
    // chips. Width and spacings must be the same in both, or the rows would not fit the height
    // kept for them.
    const qreal chips = Flow::placeWidgets(m_chips, {}, box.width(), optionCardChipSpacing, optionCardChipSpacing, false);
    p.height = int(std::ceil(p.chipsTop + chips + optionCardPadding + CSurface::borderWidth));
    return p;
}

int COptionCard::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place) {
        // A child's geometry is in whole pixels, so the rectangle is rounded.
        m_iconButton->setGeometry(p.iconButton.toRect());
        const QRectF box = contentBox(width, QMarginsF(optionCardPadding, optionCardPadding, optionCardPadding, optionCardPadding));
        Flow::placeWidgets(m_chips, QPointF(box.left(), p.chipsTop), box.width(), optionCardChipSpacing, optionCardChipSpacing, true);
    }
    return p.height;
}

void COptionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The surface goes first so that the texts lie on it; Qt paints the child widgets after the
    // card.
    paintSurface(painter);
    const Places p = places(width());
    m_title.block(texts(), scheme().textStyles.bold16Primary()).paintWrapped(painter, p.title);
    spanBlock(m_description, m_descriptionBlock).paintWrapped(painter, p.description);
    spanBlock(m_example, m_exampleBlock).paintWrapped(painter, p.example);
}

} // namespace tovrik_ui
