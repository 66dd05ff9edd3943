#pragma once

#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

enum class CInfoBannerVariant { minimal, standard, prominent };
QString toString(CInfoBannerVariant variant);

// A hint, validation result or warning on the accent's 10 % tint framed in its 30 % tint, the
// title in the accent colour:
// - minimal: a small icon beside the title and message (radius 8, 1-pixel frame, padding 12);
//   no bullet lines;
// - standard and prominent: an icon square beside the bold title and message, then the bullet
//   lines (radius 12, padding 16; the frame 1 pixel, prominent 2).
class CInfoBanner : public ArrangedWidget {
    Q_OBJECT
public:
    struct Options {
        IconData icon{};
        UiText title{};
        UiText message{}; // none when unset
        QList<UiText> bullets{};
        CAccentColor accentColor = CAccentColor::primary;
        CInfoBannerVariant variant = CInfoBannerVariant::standard;
    };

    explicit CInfoBanner(Options options, QWidget *parent = nullptr);

    CInfoBannerVariant variant() const { return m_variant; }
    CAccentColor accentColor() const { return m_accent; }
    qreal borderWidth() const;
    qreal cornerRadius() const { return m_variant == CInfoBannerVariant::minimal ? 8 : 12; }
    // Where the parts are painted at the current width (bullet lines: where their texts start).
    QRectF iconRect() const { return places(width()).icon; }
    QRectF titleRect() const { return places(width()).title; }
    QList<QRectF> bulletRects() const { return places(width()).bullets; }
    QString titleText() const { return textOf(m_title.text()); }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Places {
        QRectF icon, title, message;
        QList<QRectF> bullets;
        int height = 0;
    };
    Places places(int width) const;
    bool showsBullets() const;
    TextStyle titleStyle() const;
    TextStyle messageStyle() const;
    // The "• " before each bullet line.
    const TextBlock &mark() const;

    IconData m_icon;
    ShownText m_title, m_message;
    QList<ShownText> m_bullets;
    mutable TextBlock m_mark;
    CAccentColor m_accent;
    CInfoBannerVariant m_variant;
};

} // namespace tovrik_ui
