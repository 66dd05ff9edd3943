#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik_ui {
class CSelectableSurface;
class CIconButton;
} // namespace tovrik_ui

namespace tovrik {

// One condition of the items filter sheet: a selectable input surface (the selected look while
// active) holding the bold title, the value as a second line when there is one, the icon on a
// big square (light primary while active, neutral otherwise) and, only with onClear, a clear
// button. A tap anywhere runs onTap. It enters fading up after index × 80 ms (at most 300 ms).
class FilterTile : public QWidget {
    Q_OBJECT
public:
    struct Config {
        tovrik_ui::IconData icon;
        tovrik_ui::UiText title;
        std::optional<tovrik_ui::UiText> value{};
        bool isActive = false;
        std::function<void()> onTap;
        std::function<void()> onClear{};
        int index = 0;
    };

    explicit FilterTile(Config config, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    tovrik_ui::CSelectableSurface *surface() const { return m_surface; }
    // The clear button; none without onClear.
    tovrik_ui::CIconButton *clearButton() const { return m_clear; }
    // The title and the value line (empty without one) in the tree's language.
    QString titleText() const;
    QString valueText() const;

private:
    bool m_active;
    tovrik_ui::UiText m_title;
    std::optional<tovrik_ui::UiText> m_value;
    tovrik_ui::CSelectableSurface *m_surface = nullptr;
    tovrik_ui::CIconButton *m_clear = nullptr;
};

} // namespace tovrik
