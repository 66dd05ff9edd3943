#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/components/cards/arranged_widget.h"

namespace tovrik_ui {

class CColoredIconButton;

// The header row of a CCard: one tap area over the icon button, the title, the trailing
// components and the expand caret, with 16 pixels above and, when the card has content to
// expand, 8 below.
class CCardHeader : public ArrangedWidget {
    Q_OBJECT
public:
    static constexpr int caretTurnMs = 150;

    CCardHeader(CColoredIconButton *iconButton, const UiText &title, QList<QWidget *> trailing, bool hasCaret,
                bool hasContent, bool expanded, std::function<void()> onTap, QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    bool hasCaret() const { return m_hasCaret; }
    // The caret's turn now, in quarter turns (0 closed, 1 expanded).
    qreal caretTurn() const;
    QRectF caretRect() const;
    QRectF titleRect() const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return textOf(m_title.text()); }

private:
    struct Places {
        QRectF title, caret;
        int height = 0;
    };
    Places places(int width) const;

    CColoredIconButton *m_iconButton;
    ShownText m_title;
    QList<QWidget *> m_trailing;
    bool m_hasCaret;
    bool m_hasContent;
    bool m_expanded;
    qreal m_turnFrom = 0;
    TimedAnimation m_turn;
};

} // namespace tovrik_ui
