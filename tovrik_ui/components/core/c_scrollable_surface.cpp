#include "tovrik_ui/components/core/c_scrollable_surface.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tovrik_ui {

class CScrollableSurface::Hints : public QWidget {
public:
    explicit Hints(CScrollableSurface *owner) : QWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor color = AppTheme::of(this).textDisabled;
        const qreal size = 20, inset = owner_->hintInset_;
        if (owner_->showsUpperHint())
            IconPainter::paint(painter, QRectF(0, inset, width(), size), CIcons::caretUp, size, color);
        if (owner_->showsLowerHint())
            IconPainter::paint(painter, QRectF(0, height() - inset - size, width(), size), CIcons::caretDown, size, color);
    }

private:
    CScrollableSurface *owner_;
};

CScrollableSurface::CScrollableSurface(QAbstractScrollArea *content, int maxHeight, int hintInset, CScrollDirection,
                                       QWidget *parent)
    : QWidget(parent), content_(content), maxHeight_(maxHeight), hintInset_(hintInset), hints_(new Hints(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setMaximumHeight(maxHeight);
    hints_->raise();
    QScrollBar *bar = content->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &CScrollableSurface::checkScroll);
    connect(bar, &QScrollBar::rangeChanged, this, &CScrollableSurface::checkScroll);
    // One check after the first layout pass.
    QTimer::singleShot(0, this, &CScrollableSurface::checkScroll);
}

QSize CScrollableSurface::sizeHint() const
{
    QSize hint = content_->sizeHint();
    hint.setHeight(std::min(hint.height(), maxHeight_));
    return hint;
}

void CScrollableSurface::checkScroll()
{
    const QScrollBar *bar = content_->verticalScrollBar();
    canScroll_ = bar->maximum() > 0;
    atTop_ = bar->value() <= 10;
    atBottom_ = bar->value() >= bar->maximum() - 10;
    hints_->update();
}

void CScrollableSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    hints_->setGeometry(rect());
    hints_->raise();
}

} // namespace tovrik_ui
