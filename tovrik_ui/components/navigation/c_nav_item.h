#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QPointer>

namespace tovrik_ui {

class NavTooltip;

// An entry of the desktop sidebar. Expanded: 12 around a row of its icon on a small square of the
// accent's fill, 12, and the label (bold 14 primary while selected, regular 14 secondary
// otherwise), wrapped onto a second line when it is longer than its width (the item grows to
// hold it, at the width the layout last gave it; a label that needs more lines, or a width too
// narrow for wrapping, is cut with "…"). Collapsed: 8 around the icon on a big square, centred, with the label shown only as a
// tooltip above the item. The background is primary at 10 % while selected (radius 12, changing
// over 200 ms); switching between collapsed and expanded cross-fades over 150 ms. 4 of space
// stand below the item.
class CNavItem : public TappableWidget {
    Q_OBJECT
public:
    static constexpr int backgroundMs = 200, crossFadeMs = 150, spaceBelow = 4, radius = 12;

    struct Config {
        UiText label{};
        IconData icon{};
        CAccentColor accentColor = CAccentColor::primary;
        std::function<void()> onTap{};
        bool selected = false;
        bool collapsed = false;
    };
    explicit CNavItem(const Config &config, QWidget *parent = nullptr);
    ~CNavItem() override;

    // The square's fill for an accent (`gray`: the scheme's accentGray).
    static QColor accentFill(CAccentColor accent, const CustomColorScheme &scheme);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isCollapsed() const { return m_collapsed; }
    // Cross-fades between the two looks unless `animate` is false.
    void setCollapsed(bool collapsed, bool animate = true);
    QString labelText() const { return textOf(m_label.text()); }
    // The background drawn now.
    QColor backgroundColor() const;
    // The open tooltip (collapsed and hovered), else null.
    NavTooltip *tooltip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override { return labelText(); }
    void languageChanged() override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static int heightFor(bool collapsed);
    // The expanded height at `width`: one line, or two when the label wraps there.
    int expandedHeightFor(int width) const;
    // Whether the label wraps in a label column of `labelWidth`.
    bool labelWraps(qreal labelWidth) const;
    const TextBlock &labelBlock() const;
    void paintContent(QPainter &painter, bool collapsed, qreal opacity) const;
    void hideTooltip();

    ShownText m_label;
    IconData m_icon;
    CAccentColor m_accent;
    bool m_selected;
    bool m_collapsed;
    TimedAnimation m_background;
    TimedAnimation m_crossFade;
    QPointer<NavTooltip> m_tooltip;
};

} // namespace tovrik_ui
