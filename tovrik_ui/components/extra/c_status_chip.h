#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// A status pill: the accent's colour on its 20 % tint; bold label and heavy icon in the light
// scheme, regular in the dark one. A new accent animates its colours over 250 ms; a new icon cross-fades in 150 ms.
class CStatusChip : public TappableWidget {
    Q_OBJECT
public:
    CStatusChip(const UiText &label, CAccentColor accent, IconData icon = {}, std::function<void()> onTap = {},
                bool pressable = false, QWidget *parent = nullptr);

    void setAccent(CAccentColor accent);
    void setIcon(IconData icon);
    QColor foreground() const;
    QColor background() const;
    TextStyle labelStyle() const;
    // The icon as drawn: in the light scheme a regular glyph is drawn from the bold face.
    IconData drawnIcon(IconData icon) const;
    QSize sizeHint() const override;

    // A chip at rest drawn into another view's painting (a card that paints its chips itself):
    // the size of `label` with `icon`, and the chip painted at `box`. `label` is laid out in
    // restingLabelStyle(). Given the `surface` the chip sits on, its label and icon keep their
    // contrast against the chip as it shows there (restingContent()).
    static TextStyle restingLabelStyle(const CustomColorScheme &scheme, CAccentColor accent, const QColor &surface = {});
    static QColor restingContent(const CustomColorScheme &scheme, CAccentColor accent, const QColor &surface = {});
    static QSizeF restingSize(const TextBlock &label, bool hasIcon);
    static void paintResting(QPainter &painter, const QRectF &box, const CustomColorScheme &scheme, CAccentColor accent,
                             const TextBlock &label, IconData icon, const QColor &surface = {});

protected:
    bool pressEffectEnabled() const override { return m_pressable && hasTap(); }
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override { return textOf(m_label.text()); }

private:
    ShownText m_label;
    CAccentColor m_accent;
    CAccentColor m_previousAccent;
    IconData m_icon;
    IconData m_previousIcon;
    bool m_pressable;
    TimedAnimation m_colorTransition;
    TimedAnimation m_iconFade;
};

} // namespace tovrik_ui
