#pragma once

#include "tovrik_ui/components/cards/check_mark.h"
#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// One of a set of side-by-side choices: a bold title, a styled description and, when selected, a
// check mark in the accent colour. Selected, it is a white panel framed in the accent in the
// light scheme and filled with the accent's 20 % tint in the dark one. It shrinks while pressed;
// a tap calls onTap. The caller owns the selection (setSelected pops the check mark in or out).
class CSelectableCard : public SurfaceCard {
    Q_OBJECT
public:
    struct Options {
        CAccentColor accentColor = CAccentColor::primary;
        UiText title{};
        // The description, from the scheme (its unstyled parts are regular 14 in textSecondary).
        TextSpanBuilder subtitle{};
        bool isSelected = false;
        std::function<void()> onTap{};
    };

    explicit CSelectableCard(Options options, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // A new accent shows at once.
    void setAccentColor(CAccentColor accent);
    const CheckMark &checkMark() const { return m_check; }
    // The description as laid out now.
    const TextBlock &subtitleBlock() const;
    // The look of a selectable card in `scheme` (shared with CDetailedSelectableCard).
    static CSurface::Look selectionLook(const CustomColorScheme &scheme, bool selected, CAccentColor accent,
                                        CSurfaceType unselectedType);

protected:
    int arrange(int width, bool place) const override;
    CSurface::Look surfaceLook() const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return textOf(m_title.text()); }

private:
    CAccentColor m_accent;
    ShownText m_title;
    TextSpanBuilder m_subtitle;
    mutable TextBlock m_subtitleBlock;
    bool m_selected;
    CheckMark m_check;
};

} // namespace tovrik_ui
