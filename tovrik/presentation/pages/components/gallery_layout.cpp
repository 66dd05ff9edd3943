#include "tovrik/presentation/pages/components/gallery_layout.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"

#include <QHBoxLayout>

namespace tovrik::gallery_layout {

QWidget *gapBox(int height)
{
    auto *box = new QWidget;
    box->setFixedHeight(height);
    return box;
}

QWidget *rowOf(const QList<QWidget *> &widgets, int spacing, bool equalWidths)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : widgets)
        layout->addWidget(w, equalWidths ? 1 : 0);
    if (!equalWidths)
        layout->addStretch();
    return box;
}

QWidget *wrapOf(const QList<QWidget *> &widgets, int spacing, int runSpacing)
{
    auto *box = new QWidget;
    auto *layout = new tovrik_ui::WrapLayout(spacing, box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setRunSpacing(runSpacing);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return box;
}

QWidget *leftAligned(QWidget *widget) { return rowOf({widget}, 0, false); }

QWidget *framed(QWidget *sample)
{
    auto *surface = new tovrik_ui::CSurface(tovrik_ui::CSurfaceType::card, sample);
    surface->setPadding(QMargins(16, 16, 16, 16));
    return surface;
}

} // namespace tovrik::gallery_layout
