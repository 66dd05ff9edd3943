#pragma once

#include "tovrik_ui/components/cards/clamped_text.h"
#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

class CSquareIcon;

// A row that leads somewhere: a leading square icon, the title with an optional subtitle (at
// most two lines) and a trailing caret, on a `card` surface; a tap calls onTap.
class CNavigationCard : public SurfaceCard {
    Q_OBJECT
public:
    struct Options {
        UiText title{};
        UiText subtitle{}; // none when unset
        CSquareIcon *leading = nullptr;
        std::function<void()> onTap{};
    };

    explicit CNavigationCard(Options options, QWidget *parent = nullptr);

    QRectF titleRect() const { return places(width()).title; }
    QRectF subtitleRect() const { return places(width()).subtitle; }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return textOf(m_title.text()); }

private:
    struct Places {
        QRectF leading, title, subtitle, caret;
        int height = 0;
    };
    Places places(int width) const;
    const ClampedText &subtitle() const;

    ShownText m_title;
    UiText m_subtitleText;
    mutable ClampedText m_subtitle{2};
    CSquareIcon *m_leading;
};

} // namespace tovrik_ui
