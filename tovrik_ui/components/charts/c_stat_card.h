#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

#include <functional>

namespace tovrik_ui {

class ProgressSpinner;

// A compact figure card: a tinted icon square, then the value in bold 20 over its caption (on a
// second line where one cannot hold it and the card has the room, else cut with "…"). While
// loading a small spinner stands in for the value. With a tap action the whole card takes taps.
class CStatCard : public SurfaceCard {
    Q_OBJECT
public:
    CStatCard(const UiText &title, const UiText &value, IconData icon, CAccentColor accentColor,
              std::function<void()> onTap = {}, bool isLoading = false, QWidget *parent = nullptr);

    bool isLoading() const { return m_spinner != nullptr; }
    ProgressSpinner *spinner() const { return m_spinner; }
    QRectF iconRect() const;
    QRectF valueRect() const { return places(width(), height()).value; }
    QRectF titleRect() const { return places(width(), height()).title; }
    // How many lines the caption takes now (1 or 2).
    int titleLines() const { return places(width(), height()).titleLines; }

protected:
    int arrange(int width, bool place) const override;
    int preferredWidth() const override { return 160; }
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override;

private:
    struct Places {
        QRectF value, title;
        int titleLines = 1;
        int height = 0;
    };
    // The parts at `width` in a card `height` high (0: as high as the parts need).
    Places places(int width, int height) const;

    ShownText m_title, m_value;
    IconData m_icon;
    CAccentColor m_accent;
    ProgressSpinner *m_spinner = nullptr;
};

} // namespace tovrik_ui
