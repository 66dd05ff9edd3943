#pragma once

#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// A tinted box (the accent's 20 % tint, no shadow) with the icon in the accent colour, a bold
// title and an optional second line: the styled messageSpan when given, else message.
class CInfoTile : public ArrangedWidget {
    Q_OBJECT
public:
    struct Options {
        IconData icon{};
        UiText title{};
        UiText message{};          // none when unset
        TextSpanBuilder messageSpan{}; // wins over message; unstyled parts regular 14 in textSecondary
        CAccentColor accentColor = CAccentColor::primary;
    };

    explicit CInfoTile(Options options, QWidget *parent = nullptr);

    bool hasMessage() const { return m_messageSpan || !m_message.text().isUnset(); }
    // The second line as laid out now (empty without one).
    const TextBlock &messageBlock() const;
    QRectF titleRect() const { return places(width()).title; }
    QRectF messageRect() const { return places(width()).message; }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Places {
        QRectF icon, title, message;
        int height = 0;
    };
    Places places(int width) const;

    IconData m_icon;
    ShownText m_title, m_message;
    TextSpanBuilder m_messageSpan;
    mutable TextBlock m_messageBlock;
    CAccentColor m_accent;
};

} // namespace tovrik_ui
