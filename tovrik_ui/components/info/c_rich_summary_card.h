#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// A titled summary with a styled body and actions at the end of the header row (in a flow 4
// apart when they need more than one line).
class CRichSummaryCard : public SurfaceCard {
    Q_OBJECT
public:
    // `body` is built from the scheme; its unstyled parts are regular 14 in textPrimary.
    CRichSummaryCard(const UiText &title, TextSpanBuilder body, QList<QWidget *> actions = {}, QWidget *parent = nullptr);

    const TextBlock &bodyBlock() const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Places {
        QRectF title, actions, body;
        int height = 0;
    };
    Places places(int width) const;

    ShownText m_title;
    TextSpanBuilder m_body;
    mutable TextBlock m_bodyBlock;
    QList<QWidget *> m_actions;
};

} // namespace tovrik_ui
