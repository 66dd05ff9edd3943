#include "tovrik_ui/components/charts/c_stat_card.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal statCardPadding = 12, statCardGap = 12, spinnerSize = 20;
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
    refreshAccessibleName();
}

QRectF CStatCard::iconRect() const
{
    const qreal size = CColoredIconButton::metrics(CColoredButtonType::big).outerSize;
    const QRectF box = contentBox(width(), QMarginsF(statCardPadding, statCardPadding, statCardPadding, statCardPadding));
    return QRectF(box.left(), (height() - size) / 2, size, size);
}

CStatCard::Places CStatCard::places(int width) const
{
    const ColoredTextStyles &t = scheme().textStyles;
    const qreal icon = CColoredIconButton::metrics(CColoredButtonType::big).outerSize;
    const qreal valueHeight = m_spinner ? spinnerSize : m_value.block(texts(), t.bold20Primary()).lineSize().height();
    const qreal titleHeight = m_title.block(texts(), t.regular14Tertiary()).lineSize().height();
    const qreal column = valueHeight + titleHeight;
    const qreal inner = std::max(icon, column);
    Places p;
    p.height = static_cast<int>(std::ceil(2 * (CSurface::borderWidth + statCardPadding) + inner));
    const QRectF box = contentBox(width, QMarginsF(statCardPadding, statCardPadding, statCardPadding, statCardPadding));
    const qreal left = box.left() + icon + statCardGap;
    const qreal textWidth = std::max<qreal>(0, box.right() - left);
    const qreal top = (p.height - column) / 2;
    p.value = QRectF(left, top, m_spinner ? spinnerSize : textWidth, valueHeight);
    p.title = QRectF(left, top + valueHeight, textWidth, titleHeight);
    return p;
}

int CStatCard::arrange(int width, bool place) const
{
    const Places p = places(width);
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
    const Places p = places(width());
    if (!m_spinner)
        m_value.block(texts(), s.textStyles.bold20Primary()).paintLine(painter, p.value);
    m_title.block(texts(), s.textStyles.regular14Tertiary()).paintLine(painter, p.title);
}

QString CStatCard::accessibleText() const
{
    const QString title = textOf(m_title.text());
    return m_spinner ? title : textOf(m_value.text()) + u' ' + title;
}

} // namespace tovrik_ui
