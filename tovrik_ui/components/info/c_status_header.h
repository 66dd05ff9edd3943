#pragma once

#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

#include <optional>

namespace tovrik_ui {

// The outcome of a flow, centred: a circle in the accent's 20 % tint holding the emoji (or else
// the icon), the title, the subtitle, an optional note and a row of actions. It needs the icon
// whenever it has no emoji: without either it asserts in debug builds and shows an empty circle.
class CStatusHeader : public ArrangedWidget {
    Q_OBJECT
public:
    struct Options {
        IconData icon{};   // none when null
        UiText emoji{};    // none when unset; wins over the icon
        UiText title{};
        UiText subtitle{};
        UiText note{};     // none when unset
        std::optional<CAccentColor> noteAccentColor{}; // textSecondary when absent
        CAccentColor accentColor = CAccentColor::primary;
        QList<QWidget *> actions{};
    };

    explicit CStatusHeader(Options options, QWidget *parent = nullptr);

    bool showsEmoji() const { return !m_emoji.text().isUnset(); }
    QRectF circleRect() const { return places(width()).circle; }
    // The space between the circle's edge and its emoji or icon.
    qreal circlePadding() const;
    QColor noteColor() const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return textOf(m_title.text()); }

private:
    struct Places {
        QRectF circle, title, subtitle, note;
        qreal actionsTop = 0;
        int height = 0;
    };
    Places places(int width) const;

    IconData m_icon;
    ShownText m_emoji, m_title, m_subtitle, m_note;
    std::optional<CAccentColor> m_noteAccent;
    CAccentColor m_accent;
    QList<QWidget *> m_actions;
};

} // namespace tovrik_ui
