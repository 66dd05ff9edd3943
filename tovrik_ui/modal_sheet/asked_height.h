#pragma once

#include <QWidget>

#include <algorithm>

namespace tovrik_ui {

// The height a widget asks for at `width`: its height for that width, else its size hint, never
// below its minimum (a widget given only a fixed height has no size hint) nor above its maximum.
inline int askedHeight(const QWidget *widget, int width)
{
    const int asked = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    const int least = std::max(widget->minimumSizeHint().height(), widget->minimumHeight());
    return std::min(std::max(asked, least), std::max(least, widget->maximumHeight()));
}

} // namespace tovrik_ui
