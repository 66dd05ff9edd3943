#pragma once

#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/theme/kit_widget.h"


#include <functional>

namespace tovrik_ui {

// The coloured top of a dialog: a close button, 16, and the title in bold 20 (wrapped to the
// room left); filled with the header colour of its surface type (`selected` is `primary` in both
// schemes), top corners rounded 24, padding 16.
class CDialogHeader : public KitWidget {
    Q_OBJECT
public:
    CDialogHeader(const UiText &title, CSurfaceType surfaceType, std::function<void()> onClose, QWidget *parent = nullptr);
    QColor fill() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CSurfaceType m_surfaceType;
};

} // namespace tovrik_ui
