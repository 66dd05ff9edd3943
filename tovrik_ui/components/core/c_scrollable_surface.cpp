/*
 * Wraps a scroll area in a widget of limited height and lays an overlay above it that draws the
 * carets. Signals from the vertical scroll bar drive checkScroll(), which stores three flags and
 * asks the overlay to repaint; the overlay reads the flags back through showsUpperHint() and
 * showsLowerHint(). The overlay is not part of the layout, so resizeEvent() has to keep its size
 * and stacking right.
 */
#include "tovrik_ui/components/core/c_scrollable_surface.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace tovrik_ui {

class CScrollableSurface::Hints : public QWidget {
public:
    explicit Hints(CScrollableSurface *owner) : QWidget(owner), m_owner(owner)
    {
        // The overlay covers the whole content, so without this attribute it would take the clicks
        // and wheel events meant for the scroll area.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor color = m_owner->scheme().textDisabled;
        const qreal size = 20, inset = m_owner->m_hintInset;
        if (m_owner->showsUpperHint())
            IconPainter::paint(painter, QRectF(0, inset, width(), size), CIcons::caretUp, size, color);
        if (m_owner->showsLowerHint())
            IconPainter::paint(painter, QRectF(0, height() - inset - size, width(), size), CIcons::caretDown, size, color);
    }

private:
    CScrollableSurface *m_owner;
};

CScrollableSurface::CScrollableSurface(QAbstractScrollArea *content, int maxHeight, int hintInset, CScrollDirection,
                                       QWidget *parent)
    : KitWidget(parent), m_content(content), m_maxHeight(maxHeight), m_hintInset(hintInset), m_hints(new Hints(this))
{
    Column{content}.attachTo(this);
    setMaximumHeight(maxHeight);
    // The overlay exists before the content is attached, so it is raised to be drawn on top.
    m_hints->raise();
    QScrollBar *bar = content->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &CScrollableSurface::checkScroll);
    connect(bar, &QScrollBar::rangeChanged, this, &CScrollableSurface::checkScroll);
    // One check after the first layout pass.
    QTimer::singleShot(0, this, &CScrollableSurface::checkScroll);
}

QSize CScrollableSurface::sizeHint() const
{
    QSize hint = m_content->sizeHint();
    hint.setHeight(std::min(hint.height(), m_maxHeight));
    return hint;
}

void CScrollableSurface::checkScroll()
{
    const QScrollBar *bar = m_content->verticalScrollBar();
    m_canScroll = bar->maximum() > 0;
    // With a maximum of 100, values up to 10 count as the top and values from 90 as the bottom.
    // With a maximum of 15, a value of 8 counts as both, so neither caret shows although the
    // content can scroll.
    m_atTop = bar->value() <= 10;
    m_atBottom = bar->value() >= bar->maximum() - 10;
    m_hints->update();
}

void CScrollableSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_hints->setGeometry(rect());
    m_hints->raise();
}

} // namespace tovrik_ui
