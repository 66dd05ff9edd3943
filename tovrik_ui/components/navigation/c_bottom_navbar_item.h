#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// An icon-only item of the bottom navigation: the icon at 32 inside 4 at the sides and 12 above and
// below, the selected icon (the filled glyph) while selected. Its colour is tertiary text at 30 %
// while disabled (a disabled item still runs its tap: the shell explains why it is unavailable),
// primaryLight while selected, else tertiary text. A change of selection swaps the icons over
// 150 ms, the old one fading and shrinking out while the new one fades and grows in.
class CBottomNavbarItem : public TappableWidget {
    Q_OBJECT
public:
    static constexpr int iconSize = 32, paddingH = 4, paddingV = 12, swapMs = 150;

    struct Config {
        IconData icon{};
        IconData selectedIcon{};
        bool selected = false;
        bool disabled = false;
        std::function<void()> onTap;
    };
    explicit CBottomNavbarItem(const Config &config, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isDisabled() const { return m_disabled; }
    void setDisabled(bool disabled);
    // The icon's colour as it shows now (or would show `selected`).
    QColor iconColor() const { return colorFor(m_selected); }
    IconData shownIcon() const { return m_selected ? m_config.selectedIcon : m_config.icon; }
    // How far the swap has gone (1: at rest).
    qreal swapProgress() const { return m_swap.progress(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colorFor(bool selected) const;

    Config m_config;
    bool m_selected;
    bool m_disabled;
    TimedAnimation m_swap;
};

} // namespace tovrik_ui
