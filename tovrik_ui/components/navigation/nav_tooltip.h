#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// The label of a collapsed sidebar entry, shown on a layer of the window above the entry: regular
// 14 primary on `surfaceElevated`, centred over the entry. It takes no input.
class NavTooltip : public KitWidget {
    Q_OBJECT
public:
    static constexpr int paddingH = 16, paddingV = 6, gap = 8;

    NavTooltip(const UiText &text, QWidget *target);

    QString text() const { return textOf(m_text.text()); }
    // Places it over the target again (centred, `gap` above; below it where the window leaves no
    // room above).
    void place();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShownText m_text;
    QWidget *m_target;
};

} // namespace tovrik_ui
