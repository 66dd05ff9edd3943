/*
 * Holds the glyph, the texts and the optional colours unresolved, and works out what to show at
 * each measuring or painting.
 */
#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_block.h"


#include <optional>

namespace tovrik_ui {

// A glyph followed by a text in regular 14; an absent or empty text shows the placeholder.
class CIconText : public KitWidget {
    Q_OBJECT
public:
    CIconText(IconData icon, const UiText &text, qreal iconSize, const UiText &placeholder,
              std::optional<QColor> iconColor = std::nullopt, std::optional<QColor> textColor = std::nullopt,
              std::optional<qreal> gap = std::nullopt, QWidget *parent = nullptr);

    QString shownText() const
    {
        const QString text = textOf(m_text);
        return text.isEmpty() ? textOf(m_placeholder) : text;
    }
    qreal gap() const { return m_gap; }
    QColor iconColor() const;
    QColor textColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconData m_icon;
    UiText m_text;
    qreal m_iconSize;
    UiText m_placeholder;
    // Refilled before each use, for measuring as for painting; mutable because sizeHint() is
    // const.
    mutable TextBlock m_block;
    // An unset colour is looked up in the scheme at each call, so it follows a change of scheme.
    std::optional<QColor> m_iconColor, m_textColor;
    // Settled in the constructor: 6 when no gap is given.
    qreal m_gap;
};

} // namespace tovrik_ui
