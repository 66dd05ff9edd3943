#pragma once

#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"

namespace tovrik_ui {

// A label line (bold 16, primary text) above a plain multi-toggle button, 12 apart.
class CLabelWithMultiToggleButton : public QWidget {
    Q_OBJECT
public:
    CLabelWithMultiToggleButton(const UiText &label, const QList<UiText> &options, int selectedIndex,
                                std::function<void(int)> onChanged, QWidget *parent = nullptr);
    CMultiToggleButton *toggle() const { return m_toggle; }

private:
    CMultiToggleButton *m_toggle;
};

} // namespace tovrik_ui
