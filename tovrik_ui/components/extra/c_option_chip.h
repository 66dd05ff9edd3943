#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_block.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <optional>

namespace tovrik_ui {

// A selectable option that can show its chosen value ("Label: value"). Selected: the accent (or
// `primary`) on its 20 % tint with the selected icon; else tertiary on surfaceElevated. A change
// of selection cross-fades the icon (150 ms) and animates the colours (250 ms).
class COptionChip : public TappableWidget {
    Q_OBJECT
public:
    COptionChip(const UiText &label, IconData icon, bool selected, std::function<void()> onTap,
                const UiText &value = {}, std::optional<CAccentColor> accent = std::nullopt, IconData selectedIcon = {},
                QWidget *parent = nullptr);

    void setSelected(bool selected);
    void setValue(const UiText &value);
    QColor foreground() const;
    QColor background() const;
    IconData shownIcon() const;
    // The text as styled runs (label, or "label: " and the value).
    QList<TextSpan::Run> textRuns() const;
    const TextBlock &text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override { return m_text.plainText(); }

private:
    QColor foregroundFor(bool selected) const;
    QColor backgroundFor(bool selected) const;
    IconData iconFor(bool selected) const;

    UiText m_label;
    UiText m_value;
    mutable TextBlock m_text;
    std::optional<CAccentColor> m_accent;
    IconData m_icon;
    IconData m_selectedIcon;
    bool m_selected;
    TimedAnimation m_transition;
    TimedAnimation m_iconFade;
};

} // namespace tovrik_ui
