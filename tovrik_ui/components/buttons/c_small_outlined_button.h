#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// A compact button: outlined in `border` with tertiary text, or filled with `primary` when selected.
class CSmallOutlinedButton : public TappableWidget {
    Q_OBJECT
public:
    CSmallOutlinedButton(const UiText &label, std::function<void()> onTap, bool selected = false,
                         IconData icon = {}, QWidget *parent = nullptr);
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    QString accessibleText() const override { return textOf(m_label.text()); }
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;

private:
    TextStyle labelStyle() const;

    ShownText m_label;
    bool m_selected;
    IconData m_icon;
};

} // namespace tovrik_ui
