/*
 * Computes where a modal sheet stands in its window and how it moves, with no state of its own.
 * The fixed numbers of a presentation come from one table; the geometry functions combine them
 * with the window size, the layout direction and the animation progress. Placing builds on the
 * size limits, and the motion builds on the table's curve, so a changed limit or curve carries
 * through to both.
 */
#include "tovrik_ui/modal_sheet/modal_sheet_type.h"

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

ModalSheetTypeValues ModalSheetTypeValues::of(ModalSheetType type)
{
    switch (type) {
    case ModalSheetType::bottomSheet:
        return {350, 250, CornerRadii::top(16), true, SheetDismissDirection::down, 700, 0.5, false, CubicCurve(0.1, 0.8, 0.2, 1.0)};
    case ModalSheetType::dialog:
        return {300, 250, CornerRadii::all(16), false, SheetDismissDirection::none, 700, 0.5, false, CubicCurve(0.2, 0.6, 0.4, 1.0)};
    case ModalSheetType::sideSheet:
        return {300, 250, CornerRadii{16, 0, 0, 16}, false, SheetDismissDirection::toEnd, 365, 0.5, true,
                CubicCurve(0.2, 0.6, 0.4, 1.0)};
    }
    // Reached only by a value outside the enumerators, which then gets the bottom sheet's values.
    return of(ModalSheetType::bottomSheet);
}

QSize ModalSheetGeometry::maxSize(ModalSheetType type, QSize window)
{
    const int w = window.width(), h = window.height();
    switch (type) {
    case ModalSheetType::bottomSheet:
        return {w, static_cast<int>(std::floor(0.9 * h))};
    case ModalSheetType::dialog: {
        // Both branches meet at 572, where 572 - 48 is 524, so the width does not jump.
        const int width = w > 572 ? 524 : std::max(0, w - 48);
        int height = static_cast<int>(std::floor(0.8 * h));
        // Raises the height to 360 where 24 pixels still remain above and below: a window of 408
        // gives 326, raised to 360, while one of 400 keeps 320.
        if (h >= 408 && height < 360)
            height = 360;
        return {width, height};
    }
    case ModalSheetType::sideSheet:
        return {std::clamp(w - 32, 0, 524), h};
    }
    return window;
}

QRect ModalSheetGeometry::place(ModalSheetType type, QSize window, int height, Qt::LayoutDirection direction)
{
    const QSize max = maxSize(type, window);
    const int h = std::clamp(height, 0, max.height());
    switch (type) {
    case ModalSheetType::bottomSheet:
        return {0, window.height() - h, max.width(), h};
    case ModalSheetType::dialog:
        return {(window.width() - max.width()) / 2, (window.height() - h) / 2, max.width(), h};
    case ModalSheetType::sideSheet: {
        const int x = direction == Qt::RightToLeft ? 0 : window.width() - max.width();
        // Ignores the requested height: this presentation spans the window.
        return {x, 0, max.width(), max.height()};
    }
    }
    return {};
}

MotionTransform ModalSheetGeometry::motion(ModalSheetType type, qreal progress, bool closing, QSizeF sheet,
                                           Qt::LayoutDirection direction)
{
    const qreal p = std::clamp<qreal>(progress, 0, 1);
    const qreal away = 1 - ModalSheetTypeValues::of(type).slideCurve(p);
    // Dialog and side sheet: opaque from the first third of the progress on, both ways.
    const qreal fade = std::min<qreal>(1, 3 * p);
    switch (type) {
    case ModalSheetType::bottomSheet:
        return {1, 1, QPointF(0, away * sheet.height())};
    case ModalSheetType::dialog:
        // A sheet 400 high rises from 40 pixels below its place but leaves only 20 pixels
        // downwards.
        return {fade, 1, QPointF(0, away * (closing ? 0.05 : 0.1) * sheet.height())};
    case ModalSheetType::sideSheet:
        return {fade, 1, QPointF((direction == Qt::RightToLeft ? -1 : 1) * away * sheet.width(), 0)};
    }
    return {};
}

CornerRadii ModalSheetGeometry::radii(ModalSheetType type, Qt::LayoutDirection direction)
{
    CornerRadii r = ModalSheetTypeValues::of(type).radii;
    // Swaps left with right, so {16, 0, 0, 16} becomes {0, 16, 16, 0}.
    if (direction == Qt::RightToLeft)
        r = {r.topRight, r.topLeft, r.bottomLeft, r.bottomRight};
    return r;
}

} // namespace tovrik_ui
