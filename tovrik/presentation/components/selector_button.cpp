/*
 * Draws and measures a selector's button by hand, without child widgets for its parts. Measuring
 * and painting share the same text width and height helpers, so the height a layout grants fits
 * the text that is drawn. The collapsed and warning states change size or wrapping, so their
 * setters ask for a new layout as well as a repaint. The tooltip exists only from entering the
 * collapsed button until leaving, hiding, expanding or destroying it.
 */
#include "tovrik/presentation/components/selector_button.h"

#include "tovrik_ui/components/navigation/nav_tooltip.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tovrik {

using tovrik_ui::CustomColorScheme;

namespace {
constexpr qreal kRadius = 12;
// Together with the 40 square this gives the expanded height: 14 + 40 + 14 = 68.
constexpr qreal kExpandedPadding = 14;
constexpr qreal kCollapsedPadding = 8;
constexpr qreal kSquare = 40;
constexpr qreal kCollapsedSquare = 36;
constexpr qreal kSquareRadius = 8;
constexpr qreal kIconSize = 20;
constexpr qreal kGap = 12;
constexpr qreal kCaretSize = 16;

tovrik_ui::TextStyle subtitleStyle(const CustomColorScheme &s, bool warning)
{
    return tovrik_ui::TextStyle{QStringLiteral("Nunito"), warning ? 600 : 400, 11, warning ? s.warning : s.textTertiary};
}

void paintSquare(QPainter &painter, const QRectF &box, const tovrik_ui::IconData &icon, const QColor &tone)
{
    // An alpha of 51 out of 255 is the 20 % tint behind the full-strength icon.
    tovrik_ui::BoxPainter::paintBox(painter, box, tovrik_ui::CornerRadii::all(kSquareRadius), CustomColorScheme::withAlpha(tone, 51));
    tovrik_ui::IconPainter::paint(painter, box, icon, kIconSize, tone);
}
} // namespace

SelectorButton::SelectorButton(tovrik_ui::IconData icon, const tovrik_ui::UiText &title, const tovrik_ui::UiText &subtitle,
                               std::function<void()> onTap, bool collapsed, QWidget *parent)
    : TappableWidget(parent), m_icon(icon), m_title(title), m_subtitle(subtitle), m_collapsed(collapsed)
{
    setOnTap(std::move(onTap));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Called here and not left to the base constructor: only now do the texts exist and does a
    // virtual call reach this class's accessibleText().
    refreshAccessibleName();
}

SelectorButton::~SelectorButton()
{
    hideTooltip();
}

tovrik_ui::NavTooltip *SelectorButton::tooltip() const
{
    return m_tooltip;
}

void SelectorButton::setWarning(bool warning)
{
    if (warning == m_warning)
        return;
    m_warning = warning;
    // The warning subtitle is heavier (600 instead of 400), so it can wrap onto more lines and
    // need another height.
    updateGeometry();
    update();
}

void SelectorButton::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    // Collapsing does not open a tooltip even under the pointer; that waits for the next enter
    // event.
    if (!collapsed)
        hideTooltip();
    updateGeometry();
    update();
}

QSize SelectorButton::sizeHint() const
{
    if (m_collapsed)
        return {collapsedSize, collapsedSize};
    return {240, expandedHeight};
}

QSize SelectorButton::minimumSizeHint() const
{
    if (m_collapsed)
        return {collapsedSize, collapsedSize};
    // The fixed parts alone, with no room for text: 28 + 40 + 24 + 16 = 108.
    return {int(2 * kExpandedPadding + kSquare + 2 * kGap + kCaretSize), expandedHeight};
}

qreal SelectorButton::textWidthFor(qreal width)
{
    // The same fixed 108 comes off here, so a width of 240 leaves 132 for the text. The lower
    // bound of 0 keeps narrower buttons from wrapping to a negative width.
    return qMax<qreal>(0, width - 2 * kExpandedPadding - kSquare - 2 * kGap - kCaretSize);
}

std::pair<qreal, qreal> SelectorButton::textHeights(qreal textWidth) const
{
    const CustomColorScheme &s = scheme();
    const tovrik_ui::TextBlock &title = m_title.block(texts(), s.textStyles.bold14Primary());
    const tovrik_ui::TextBlock &subtitle = m_subtitle.block(texts(), subtitleStyle(s, m_warning));
    // An empty subtitle counts as 0, which centres the title alone and makes paintEvent skip the
    // second text.
    return {title.heightForWidth(textWidth), subtitle.isEmpty() ? 0 : subtitle.heightForWidth(textWidth)};
}

int SelectorButton::heightForWidth(int width) const
{
    if (m_collapsed)
        return collapsedSize;
    const auto [title, subtitle] = textHeights(textWidthFor(width));
    // With text heights of, say, 19 and 15 the sum is 28 + 34 = 62 and the minimum of 68 holds; a
    // title wrapped to 38 gives 81. Rounding up keeps a fraction of a pixel from being cut off.
    return qMax(expandedHeight, qCeil(2 * kExpandedPadding + title + subtitle));
}

QPainterPath SelectorButton::inkShape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return path;
}

QString SelectorButton::accessibleText() const
{
    return textOf(m_title.text());
}

void SelectorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    tovrik_ui::BoxPainter::paintBox(painter, QRectF(rect()), tovrik_ui::CornerRadii::all(kRadius), s.surfaceCard);
    // The ink goes over the card but under the icon and the texts, so this order matters.
    paintInk(painter);

    if (m_collapsed) {
        // At the collapsed size of 52 this leaves (52 - 36) / 2 = 8 on each side.
        const QRectF square((width() - kCollapsedSquare) / 2, (height() - kCollapsedSquare) / 2, kCollapsedSquare,
                            kCollapsedSquare);
        paintSquare(painter, square, m_icon, m_warning ? s.warning : s.primary);
        return;
    }
    const QRectF inner = QRectF(rect()).adjusted(kExpandedPadding, kExpandedPadding, -kExpandedPadding, -kExpandedPadding);
    const QRectF square(inner.left(), inner.center().y() - kSquare / 2, kSquare, kSquare);
    paintSquare(painter, square, m_icon, m_warning ? s.warning : s.primary);
    const QRectF caret(inner.right() - kCaretSize, inner.center().y() - kCaretSize / 2, kCaretSize, kCaretSize);
    tovrik_ui::IconPainter::paint(painter, caret, tovrik_ui::CIcons::caretDown, kCaretSize, s.textTertiary);

    // At a width of 240 the square spans 14 to 54, the text 66 to 198 and the caret 210 to 226,
    // which is what textWidthFor() assumes; change both together.
    const qreal textLeft = square.right() + kGap;
    const qreal textWidth = textWidthFor(width());
    const auto [titleHeight, subtitleHeight] = textHeights(textWidth);
    // The two texts are centred as one block, level with the square and the caret.
    const qreal top = inner.center().y() - (titleHeight + subtitleHeight) / 2;
    m_title.block(texts(), s.textStyles.bold14Primary()).paintWrapped(painter, QRectF(textLeft, top, textWidth, titleHeight));
    if (subtitleHeight > 0)
        m_subtitle.block(texts(), subtitleStyle(s, m_warning)).paintWrapped(painter, QRectF(textLeft, top + titleHeight, textWidth, subtitleHeight));
}

void SelectorButton::enterEvent(QEnterEvent *event)
{
    TappableWidget::enterEvent(event);
    if (m_collapsed && !m_tooltip) {
        tovrik_ui::UiText text = m_title.text();
        if (m_warning) {
            // Both texts are captured by value and joined only when a text table is given, so the
            // tooltip's text is not fixed to one language here.
            text = tovrik_ui::UiText([title = m_title.text(), subtitle = m_subtitle.text()](const tovrik_ui::TextTable &texts) {
                return title.resolve(texts) + u'\n' + subtitle.resolve(texts);
            });
        }
        m_tooltip = new tovrik_ui::NavTooltip(text, this);
    }
}

void SelectorButton::leaveEvent(QEvent *event)
{
    TappableWidget::leaveEvent(event);
    hideTooltip();
}

void SelectorButton::hideEvent(QHideEvent *event)
{
    TappableWidget::hideEvent(event);
    // Hiding the button takes the tooltip down without waiting for a leave event.
    hideTooltip();
}

void SelectorButton::hideTooltip()
{
    if (m_tooltip) {
        m_tooltip->hide();
        m_tooltip->deleteLater();
        // Deletion is deferred, so the QPointer would stay set until then; clearing it now lets a
        // quick re-entry make a new tooltip.
        m_tooltip = nullptr;
    }
}

} // namespace tovrik
