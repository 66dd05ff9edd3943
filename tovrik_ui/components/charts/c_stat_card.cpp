/*
 * Draws a figure card by hand: surface, tap ink, icon square, value and caption. Only the loading
 * spinner is a child widget. places() works out the text geometry for measuring, painting and the
 * rect accessors alike, so these agree as long as they go through it. Whether m_spinner exists is
 * settled in the constructor, and it switches the value's size, its painting and the accessible
 * text.
 */
#include "tovrik_ui/components/charts/c_stat_card.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal statCardPadding = 12, statCardGap = 12, spinnerSize = 20, wrappedTitlePadding = 4;
}

CStatCard::CStatCard(const UiText &title, const UiText &value, IconData icon, CAccentColor accentColor,
                     std::function<void()> onTap, bool isLoading, QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_title(title), m_value(value), m_icon(icon), m_accent(accentColor)
{
    setOnTap(std::move(onTap));
    if (isLoading) {
        m_spinner = new ProgressSpinner(int(spinnerSize), this);
        m_spinner->setStrokeWidth(2);
        m_spinner->setColor([](const CustomColorScheme &s) { return s.textTertiary; });
    }
    // accessibleText() leaves the value out when there is a spinner, so the name is refreshed only
    // after that choice is made.
    refreshAccessibleName();
}

QRectF CStatCard::iconRect() const
{
    const qreal size = CColoredIconButton::metrics(CColoredButtonType::big).outerSize;
    const QRectF box = contentBox(width(), QMarginsF(statCardPadding, statCardPadding, statCardPadding, statCardPadding));
    return QRectF(box.left(), (height() - size) / 2, size, size);
}

CStatCard::Places CStatCard::places(int width, int height) const
{
    const ColoredTextStyles &t = scheme().textStyles;
    const qreal icon = CColoredIconButton::metrics(CColoredButtonType::big).outerSize;
    const QRectF box = contentBox(width, QMarginsF(statCardPadding, statCardPadding, statCardPadding, statCardPadding));
    const qreal left = box.left() + icon + statCardGap;
    // A card narrower than its icon and paddings gives 0 here rather than a negative width.
    const qreal textWidth = std::max<qreal>(0, box.right() - left);
    const qreal valueHeight = m_spinner ? spinnerSize : m_value.block(texts(), t.bold20Primary()).lineSize().height();
    const TextBlock &title = m_title.block(texts(), t.regular14Tertiary());
    const qreal lineHeight = title.lineSize().height();
    // The taller of the icon and the text column sets the height. The smaller padding of 4 instead
    // of 12 lowers the two-line requirement by 2 * (12 - 4) = 16.
    const auto heightFor = [&](int lines, qreal padding) {
        return static_cast<int>(std::ceil(2 * (CSurface::borderWidth + padding) + std::max(icon, valueHeight + lines * lineHeight)));
    };
    Places p;
    // A caption that one line cannot hold takes a second one where the card has the room (a card
    // the grid makes as high as half its width keeps a little less above and below the texts).
    p.titleLines = textWidth > 0 && title.lineCount(textWidth) == 2 && (height <= 0 || heightFor(2, wrappedTitlePadding) <= height) ? 2 : 1;
    p.height = heightFor(p.titleLines, statCardPadding);
    const qreal column = valueHeight + p.titleLines * lineHeight;
    // The column is centred in the real height, or in the needed one while measuring: a column of
    // 60 in a card 100 high starts at 20.
    const qreal top = ((height > 0 ? height : p.height) - column) / 2;
    p.value = QRectF(left, top, m_spinner ? spinnerSize : textWidth, valueHeight);
    p.title = QRectF(left, top + valueHeight, textWidth, p.titleLines * lineHeight);
    return p;
}

int CStatCard::arrange(int width, bool place) const
{
    // Height 0 asks for the natural height while measuring; the real height is used only when
    // placing, where it can deny the caption its second line.
    const Places p = places(width, place ? height() : 0);
    if (place && m_spinner)
        m_spinner->move(p.value.topLeft().toPoint());
    return p.height;
}

void CStatCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    paintSurface(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    CColoredIconButton::paintSquare(painter, iconRect(), CColoredButtonType::big, s.accentTint20For(m_accent), m_icon,
                                    s.accentColor(m_accent));
    const Places p = places(width(), height());
    // While loading, this spot belongs to the spinner widget that arrange() moved there.
    if (!m_spinner)
        m_value.block(texts(), s.textStyles.bold20Primary()).paintLine(painter, p.value);
    const TextBlock &title = m_title.block(texts(), s.textStyles.regular14Tertiary());
    if (p.titleLines > 1)
        title.paintWrapped(painter, p.title);
    else
        title.paintLine(painter, p.title);
}

QString CStatCard::accessibleText() const
{
    const QString title = textOf(m_title.text());
    return m_spinner ? title : textOf(m_value.text()) + u' ' + title;
}

} // namespace tovrik_ui
