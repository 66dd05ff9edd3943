#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// A card that explains a concept: on an `elevated` surface an option row of an icon square
// (primaryLight), the bold title and, under them, the styled explanation (unstyled parts regular
// 14 in textPrimary). The row shrinks while pressed; the card has no tap action.
class CContextCard : public SurfaceCard {
    Q_OBJECT
public:
    CContextCard(IconData icon, const UiText &title, TextSpanBuilder body, QWidget *parent = nullptr);

    const TextBlock &bodyBlock() const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Places {
        QRectF tile, icon, title, body;
        int height = 0;
    };
    Places places(int width) const;

    IconData m_icon;
    ShownText m_title;
    TextSpanBuilder m_body;
    mutable TextBlock m_bodyBlock;
};

} // namespace tovrik_ui
