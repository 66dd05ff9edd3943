#pragma once

#include "tovrik_ui/components/cards/check_mark.h"
#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

class CColoredIconButton;
class ExpandingBox;

// A choice with an icon button, an optional caption above its title and a check mark; while
// selected it also shows `selectedChild` under the title row (the height change animates over
// 250 ms). Its selected look is that of CSelectableCard on a `card` surface; it does not shrink
// when pressed. The caller owns the selection (setSelected).
class CDetailedSelectableCard : public SurfaceCard {
    Q_OBJECT
public:
    struct Options {
        CAccentColor accentColor = CAccentColor::primary;
        UiText title{};
        UiText caption{}; // none when unset
        CColoredIconButton *iconButton = nullptr;
        bool isSelected = false;
        QWidget *selectedChild = nullptr;
        std::function<void()> onTap{};
    };

    explicit CDetailedSelectableCard(Options options, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    const CheckMark &checkMark() const { return m_check; }
    ExpandingBox *selectedContent() const { return m_content; }

protected:
    int arrange(int width, bool place) const override;
    CSurface::Look surfaceLook() const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return textOf(m_title.text()); }

private:
    struct Places {
        QRectF caption, iconButton, title, check, content;
        int height = 0;
    };
    Places places(int width) const;

    CAccentColor m_accent;
    ShownText m_title, m_caption;
    CColoredIconButton *m_iconButton;
    ExpandingBox *m_content = nullptr;
    bool m_selected;
    CheckMark m_check;
};

} // namespace tovrik_ui
