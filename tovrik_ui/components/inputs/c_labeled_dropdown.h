#pragma once

#include <QWidget>

#include "tovrik_ui/texts/ui_text.h"

#include <functional>

namespace tovrik_ui {

class CDropdown;
class CLabel;

// A CLabel (with its optional secondary text and text-button action) over a CDropdown on the
// input surface, 12 apart.
class CLabeledDropdown : public QWidget {
    Q_OBJECT
public:
    CLabeledDropdown(const UiText &label, QList<QWidget *> values, std::function<void()> onTap,
                     const UiText &placeholder = {}, const UiText &secondaryText = {}, const UiText &actionLabel = {},
                     std::function<void()> onAction = {}, QWidget *parent = nullptr);

    CLabel *label() const { return m_label; }
    CDropdown *dropdown() const { return m_dropdown; }

private:
    CLabel *m_label;
    CDropdown *m_dropdown;
};

} // namespace tovrik_ui
