/*
 * Defines a tappable tag whose look comes from its type, label, optional icon and optional colour.
 * Tapping is left to TappableWidget, while the tag supplies its size, painting and ink shape.
 */
#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <optional>

namespace tovrik_ui {

enum class CChipType { small, big };

// A plain coloured tag: primary text (and icon) on the given colour (primaryLight by default).
class CChip : public TappableWidget {
    Q_OBJECT
public:
    // metrics() fills this by position, so reordering the fields means reordering its values as
    // well.
    struct Metrics {
        TextStyle label;
        qreal paddingH, paddingV, iconSize, gap;
    };
    static Metrics metrics(CChipType type);

    CChip(CChipType type, const UiText &label, IconData icon = {}, std::optional<QColor> background = std::nullopt,
          std::function<void()> onTap = {}, QWidget *parent = nullptr);
    QColor background() const;
    QString labelText() const { return textOf(m_label.text()); }
    QSize sizeHint() const override;

protected:
    QString accessibleText() const override { return textOf(m_label.text()); }
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;

private:
    CChipType m_type;
    ShownText m_label;
    IconData m_icon;
    // When unset, background() looks up the scheme's colour on each call, so the default follows
    // the current scheme.
    std::optional<QColor> m_background;
};

} // namespace tovrik_ui
