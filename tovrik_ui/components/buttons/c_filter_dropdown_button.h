#pragma once

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// The filter button of history filters: an elevated panel with icon, label and a downward caret,
// turning into a `primary` panel with white content when active.
class CFilterDropdownButton : public TappableWidget {
    Q_OBJECT
public:
    CFilterDropdownButton(IconData icon, const UiText &label, std::function<void()> onTap, bool active = false,
                          QWidget *parent = nullptr);
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The panel's look: elevated; active: a `primary` panel.
    CSurface::Look look() const;
    QSize sizeHint() const override;

protected:
    QString accessibleText() const override { return textOf(m_label.text()); }
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;

private:
    IconData m_icon;
    ShownText m_label;
    bool m_active;
    BoxShadowCaster m_shadowCaster; // reads the members above
};

} // namespace tovrik_ui
