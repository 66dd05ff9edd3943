#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

class QWidget;

namespace tovrik_ui {

// A wrapping flow: items left to right, `spacing` apart, starting a new line `runSpacing` below
// when the next item does not fit; an item wider than the line gets a line of its own, cut to the
// line's width.
struct Flow {
    struct Result {
        QList<QRectF> rects; // relative to the flow's top left
        qreal height = 0;
    };
    static Result place(const QList<QSizeF> &sizes, qreal width, qreal spacing, qreal runSpacing);
    // The flow of widgets at their size hints from `origin`; moves them when `apply` is set.
    // Answers the height.
    static qreal placeWidgets(const QList<QWidget *> &widgets, QPointF origin, qreal width, qreal spacing,
                              qreal runSpacing, bool apply);
};

} // namespace tovrik_ui
