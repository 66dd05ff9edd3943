#pragma once

#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QPointer>

namespace tovrik_ui {

class AnimationClock;

// The area a file is picked or dropped on. Idle (the primary accent, not loading) it is an empty
// box in a dashed outline; loading, a tinted box with a solid frame and a spinner, which ignores
// taps; in any other accent (a chosen file, an error) the accent's tint with a solid frame. A tap
// calls onTap. The zone handles taps only: a caller that takes dropped files accepts the drops
// itself (an event filter on the zone, or its own drop target around it) and shows a dragged or
// processed file with setOptions.
class CDropZone : public ArrangedWidget {
    Q_OBJECT
public:
    static constexpr int spinnerSize = 48, spinnerTurnMs = 1000;

    struct Options {
        IconData icon{}; // none when null
        UiText title{};
        UiText subtitle{};
        UiText hint{};        // none when unset
        CAccentColor accentColor = CAccentColor::primary;
        bool isLoading = false;
        UiText actionLabel{}; // none when unset; it has no action of its own
        std::function<void()> onTap{};
        bool fillWidth = true;
    };

    explicit CDropZone(Options options, QWidget *parent = nullptr);

    void setOptions(Options options);
    bool isIdle() const { return m_accent == CAccentColor::primary && !m_loading; }
    bool isLoading() const { return m_loading; }

    // The look now.
    QRectF boxRect() const { return places(width()).box; }
    QRectF outlineRect() const;
    QColor boxFill() const;
    QColor boxBorder() const; // transparent when there is none
    QColor titleColor() const;
    QColor subtitleColor() const;
    QColor actionColor() const;
    // The spinner's start angle now, in degrees.
    qreal spinnerAngle() const;

protected:
    int arrange(int width, bool place) const override;
    int preferredWidth() const override;
    bool tracksPress() const override { return !m_loading && TappableWidget::tracksPress(); }
    bool inkEnabled() const override { return !m_loading && hasTap(); }
    QPainterPath inkShape() const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return textOf(m_title.text()); }
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Places {
        QRectF box, lead, title, subtitle, hint, action;
        int height = 0;
    };
    Places places(int width) const;
    qreal contentWidth() const;
    void applyTap();
    void syncSpinner();

    IconData m_icon;
    ShownText m_title, m_subtitle, m_hint, m_action;
    CAccentColor m_accent;
    bool m_loading;
    std::function<void()> m_onTap;
    bool m_fillWidth;
    QPointer<AnimationClock> m_clock;
    QMetaObject::Connection m_tick;
};

} // namespace tovrik_ui
