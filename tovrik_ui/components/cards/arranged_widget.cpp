/*
 * Routes measuring and placing through the subclass's arrange(), so that both follow the same
 * arithmetic. The size queries pass false and move nothing; a resize, a language change or
 * relayout() passes true at the current width.
 */
#include "tovrik_ui/components/cards/arranged_widget.h"

#include <QEvent>

namespace tovrik_ui {

ArrangedWidget::ArrangedWidget(QWidget *parent) : TappableWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ArrangedWidget::heightForWidth(int width) const { return arrange(width, false); }

QSize ArrangedWidget::sizeHint() const
{
    const int w = preferredWidth();
    return {w, arrange(w, false)};
}

// A zero minimum lets a parent layout make the widget narrower than its preferred width.
QSize ArrangedWidget::minimumSizeHint() const { return {0, 0}; }

void ArrangedWidget::relayout()
{
    // Tells the parent layout that the height may differ; the parts are still placed at once for
    // the present width.
    updateGeometry();
    arrange(width(), true);
    update();
}

bool ArrangedWidget::event(QEvent *event)
{
    // A child component asks for another size: the parts move and this widget may change height.
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return TappableWidget::event(event);
}

void ArrangedWidget::resizeEvent(QResizeEvent *event)
{
    TappableWidget::resizeEvent(event);
    arrange(width(), true);
}

void ArrangedWidget::languageChanged()
{
    TappableWidget::languageChanged();
    arrange(width(), true);
}

} // namespace tovrik_ui
