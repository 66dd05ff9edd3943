#pragma once

#include "tovrik_ui/theme/text_span.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace tovrik_ui {

// Plain-text drawing in the kit's styles: one line of styled runs, cut with an ellipsis when it
// does not fit, or a block wrapped to a width.
class TextPainter {
public:
    static QSizeF lineSize(const QList<TextSpan::Run> &runs);
    static QSizeF lineSize(const QString &text, const TextStyle &style) { return lineSize({{text, style}}); }
    // Draws the runs on one line inside `rect` (vertically centred), ending in "…" where the
    // width runs out; answers the width drawn.
    static qreal paintLine(QPainter &painter, const QRectF &rect, const QList<TextSpan::Run> &runs,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static qreal paintLine(QPainter &painter, const QRectF &rect, const QString &text, const TextStyle &style,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        return paintLine(painter, rect, {{text, style}}, alignment);
    }
    // Height of the runs wrapped to `width`.
    static qreal wrappedHeight(const QList<TextSpan::Run> &runs, qreal width);
    static void paintWrapped(QPainter &painter, const QRectF &rect, const QList<TextSpan::Run> &runs,
                             Qt::Alignment alignment = Qt::AlignLeft);
};

} // namespace tovrik_ui
