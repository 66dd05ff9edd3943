#pragma once

#include "tovrik_ui/components/icon/c_square_icon.h"

namespace tovrik_ui {

enum class CCircleIconSize { small, medium, large };
QString toString(CCircleIconSize size);

// Draws exactly what a CSquareIcon without isCircle draws: despite its name it is a rounded square.
class CCircleIcon : public CSquareIcon {
    Q_OBJECT
public:
    CCircleIcon(IconData icon, CAccentColor accent, CCircleIconSize size = CCircleIconSize::medium, QWidget *parent = nullptr)
        : CSquareIcon(icon, accent, static_cast<int>(size), false, parent) {}
};

} // namespace tovrik_ui
