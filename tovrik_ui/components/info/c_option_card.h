#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

class CColoredIconButton;

// A card that describes a concept: an icon button and the title, a description and an example
// line (styled; unstyled parts regular 14 in textPrimary), then example names as chips.
class COptionCard : public SurfaceCard {
    Q_OBJECT
public:
    struct Options {
        IconData icon{};
        CAccentColor accentColor = CAccentColor::primary;
        UiText title{};
        TextSpanBuilder description{};
        TextSpanBuilder example{};
        QList<UiText> chips{};
        QColor iconBackgroundColor{}; // invalid: the accent's colour in the shown scheme
    };

    explicit COptionCard(Options options, QWidget *parent = nullptr);

    CColoredIconButton *iconButton() const { return m_iconButton; }
    const QList<QWidget *> &chips() const { return m_chips; }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Places {
        QRectF iconButton, title, description, example;
        qreal chipsTop = 0;
        int height = 0;
    };
    Places places(int width) const;
    const TextBlock &spanBlock(const TextSpanBuilder &span, TextBlock &block) const;

    ShownText m_title;
    TextSpanBuilder m_description, m_example;
    mutable TextBlock m_descriptionBlock, m_exampleBlock;
    CColoredIconButton *m_iconButton;
    QList<QWidget *> m_chips;
};

} // namespace tovrik_ui
