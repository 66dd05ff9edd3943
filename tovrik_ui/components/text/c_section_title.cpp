/*
 * Paints a capitalised title that wraps inside its padding. The block is refilled from the title
 * and scheme on each request, and both the measuring methods and the painting go through it.
 */
#include "tovrik_ui/components/text/c_section_title.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

CSectionTitle::CSectionTitle(const UiText &title, const QMargins &padding, QWidget *parent)
    : KitWidget(parent), m_title(title), m_padding(padding)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Capitals are made before measuring, since they are usually wider than the small letters and
// would otherwise wrap differently from what was measured.
QString CSectionTitle::shownText() const { return textOf(m_title).toUpper(); }

const TextBlock &CSectionTitle::block() const
{
    m_block.setText(shownText(), scheme().textStyles.bold14Tertiary());
    return m_block;
}

int CSectionTitle::heightForWidth(int width) const
{
    // With the default padding a width of 100 leaves 76 for the text; the floor of 1 covers widths
    // smaller than the padding.
    const qreal inner = std::max(1, width - m_padding.left() - m_padding.right());
    return static_cast<int>(std::ceil(block().heightForWidth(inner))) + m_padding.top() + m_padding.bottom();
}

QSize CSectionTitle::sizeHint() const
{
    const int width = static_cast<int>(std::ceil(block().lineSize().width())) + m_padding.left() + m_padding.right();
    return {width, heightForWidth(width)};
}

QSize CSectionTitle::minimumSizeHint() const
{
    const int width = m_padding.left() + m_padding.right() + 48;
    return {width, sizeHint().height()}; // taller when narrower: height for width
}

void CSectionTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    block().paintWrapped(painter, QRectF(rect().marginsRemoved(m_padding)));
}

} // namespace tovrik_ui
