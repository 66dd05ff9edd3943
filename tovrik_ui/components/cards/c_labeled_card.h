#pragma once

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/texts/ui_text.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

class CPressableWrapper;

// A small caption above any content, on an `elevated` surface with 12 pixels of padding; while
// selected the surface takes the `selected` look framed in `color` (the primary accent when not given)
// over that colour at 10 %. With onTap the card is tappable and shrinks while pressed; without
// it the card does not react to presses.
class CLabeledCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        UiText label{};
        QWidget *child = nullptr;
        std::function<void()> onTap{};
        bool isSelected = false;
        std::optional<QColor> color{};
    };

    explicit CLabeledCard(Options options, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    CSurface *surface() const { return m_surface; }
    // The press wrapper around the surface (absent without onTap).
    CPressableWrapper *pressable() const { return m_pressable; }

private:
    void applyLook();

    bool m_selected;
    std::optional<QColor> m_color;
    CSurface *m_surface;
    CPressableWrapper *m_pressable = nullptr;
};

} // namespace tovrik_ui
