#pragma once

#include "tovrik_ui/animation/cubic_curve.h"
#include "tovrik_ui/animation/motion_transform.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QRect>
#include <QSize>

namespace tovrik_ui {

// How a paged modal sheet is presented: along the bottom edge, centred, or along the end edge.
enum class ModalSheetType { bottomSheet, dialog, sideSheet };

// Which way a sheet can be dragged to close it.
enum class SheetDismissDirection { none, down, toEnd };

// The fixed values of one presentation.
struct ModalSheetTypeValues {
    int openingMs;
    int closingMs;
    // The corners of the sheet in a left-to-right window (the side sheet mirrors in right-to-left).
    CornerRadii radii;
    // Whether the drag handle shows while dragging is enabled.
    bool dragHandleWhileDraggable;
    SheetDismissDirection dismissDirection;
    // The release speed (pixels per second) past which a drag closes the sheet.
    qreal flingVelocity;
    // The share of the sheet's extent that, dragged past, closes it on release.
    qreal closeThreshold;
    // Whether the sheet always takes its full available height.
    bool forceMaxHeight;
    // Shapes the animation progress in both directions.
    CubicCurve slideCurve;

    static ModalSheetTypeValues of(ModalSheetType type);
};

// Sizes and motion of the presentations in a window.
struct ModalSheetGeometry {
    // The sheet's width and the most height it may take in a window of `window`.
    static QSize maxSize(ModalSheetType type, QSize window);
    // The sheet of `height` placed in the window.
    static QRect place(ModalSheetType type, QSize window, int height, Qt::LayoutDirection direction = Qt::LeftToRight);
    // How the sheet of `sheet` size is drawn at animation `progress` (0 away, 1 shown) while opening
    // or closing: its opacity and its offset from its place (scale stays 1).
    static MotionTransform motion(ModalSheetType type, qreal progress, bool closing, QSizeF sheet,
                                  Qt::LayoutDirection direction = Qt::LeftToRight);
    // The corners of the sheet in a window of `direction`.
    static CornerRadii radii(ModalSheetType type, Qt::LayoutDirection direction = Qt::LeftToRight);
};

} // namespace tovrik_ui
