#pragma once

#include "tovrik_ui/components/core/c_surface.h"

namespace tovrik_ui {

// The surface of an import preview card: inset 16; a valid row on the card look with its shadow,
// an error row on `errorType` without shadow, outlined 1 wide in red at 30 % with radius 12.
class PreviewCardSurface : public CSurface {
    Q_OBJECT
public:
    PreviewCardSurface(bool isError, CSurfaceType errorType, QWidget *child);

    bool isError() const { return m_error; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_error;
};

// The red-outlined look shared by error rows of the previews (10 % red behind a table line).
QColor previewErrorTint(const CustomColorScheme &scheme);

} // namespace tovrik_ui
