/*
 * Fills a box of fixed height with a centred spinner or a centred message, chosen once at
 * construction. The spinner is a child widget that each resize moves back to the middle, while the
 * box paints the message itself.
 */
#include "tovrik_ui/components/charts/c_chart_empty_state.h"

#include "tovrik_ui/components/feedback/progress_spinner.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

CChartEmptyState::CChartEmptyState(qreal height, bool isLoading, std::optional<UiText> message, QWidget *parent)
    : KitWidget(parent), m_loading(isLoading), m_message(message.value_or(UiText(QStringLiteral("-"))))
{
    // Rounded to whole pixels; a negative height becomes 0.
    setFixedHeight(std::max(0, static_cast<int>(std::lround(height))));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_loading)
        m_spinner = new ProgressSpinner(spinnerSize, this);
}

QString CChartEmptyState::shownText() const { return m_loading ? QString() : textOf(m_message.text()); }

QSize CChartEmptyState::sizeHint() const { return {spinnerSize, height()}; }

void CChartEmptyState::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    if (m_spinner)
        m_spinner->move((width() - spinnerSize) / 2, (height() - spinnerSize) / 2);
}

void CChartEmptyState::paintEvent(QPaintEvent *)
{
    if (m_loading)
        return;
    QPainter painter(this);
    // The height after wrapping at the current width centres the message: 40 high in a box of 200,
    // it starts at y 80.
    const TextBlock &message = m_message.block(texts(), scheme().textStyles.regular16Tertiary());
    const qreal h = message.heightForWidth(width());
    message.paintWrapped(painter, QRectF(0, (height() - h) / 2, width(), h), Qt::AlignHCenter);
}

} // namespace tovrik_ui
