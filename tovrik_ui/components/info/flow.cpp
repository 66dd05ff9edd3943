/*
 * Breaks a sequence of sizes into lines that fit a width, and optionally moves widgets to the
 * result. Measuring and moving run the same calculation, so equal widths and spacings give equal
 * line breaks.
 */
#include "tovrik_ui/components/info/flow.h"

#include <QWidget>

#include <cmath>

namespace tovrik_ui {

Flow::Result Flow::place(const QList<QSizeF> &sizes, qreal width, qreal spacing, qreal runSpacing)
{
    Result r;
    qreal x = 0, y = 0, lineHeight = 0;
    bool lineEmpty = true;
    for (const QSizeF &size : sizes) {
        const qreal w = std::min(size.width(), std::max<qreal>(0, width));
        // The 0.01 absorbs rounding, so items that exactly fill a line stay on it. With width 100
        // and spacing 4, items of 50 and 46 share a line, while 50 and 47 do not. The first item
        // of a line is exempt, which prevents empty lines.
        if (!lineEmpty && x + spacing + w > width + 0.01) {
            y += lineHeight + runSpacing;
            x = 0;
            lineHeight = 0;
            lineEmpty = true;
        }
        if (!lineEmpty)
            x += spacing;
        r.rects.append(QRectF(x, y, w, size.height()));
        x += w;
        lineHeight = std::max(lineHeight, size.height());
        lineEmpty = false;
    }
    r.height = sizes.isEmpty() ? 0 : y + lineHeight;
    return r;
}

qreal Flow::placeWidgets(const QList<QWidget *> &widgets, QPointF origin, qreal width, qreal spacing, qreal runSpacing,
                         bool apply)
{
    QList<QSizeF> sizes;
    for (const QWidget *w : widgets)
        sizes.append(QSizeF(w->sizeHint().expandedTo(w->minimumSize())));
    const Result r = place(sizes, width, spacing, runSpacing);
    if (apply) {
        for (int i = 0; i < widgets.size(); ++i)
            widgets[i]->setGeometry(r.rects[i].translated(origin).toRect());
    }
    return r.height;
}

} // namespace tovrik_ui
