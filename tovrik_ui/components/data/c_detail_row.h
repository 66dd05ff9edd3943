#pragma once

#include "tovrik_ui/components/cards/arranged_widget.h"
#include "tovrik_ui/utils/shown_text.h"

#include <optional>

namespace tovrik_ui {

// A label and a value on one line, pushed to its two ends: the label (regular 14, textSecondary)
// wraps when space is short; on the right the `trailing` component when given (the value and
// its colour are then ignored), else the value (regular 14 in textPrimary or `valueColor`).
class CDetailRow : public ArrangedWidget {
    Q_OBJECT
public:
    struct Options {
        UiText label{};
        UiText value{};
        QWidget *trailing = nullptr;
        std::optional<QColor> valueColor{};
    };

    explicit CDetailRow(Options options, QWidget *parent = nullptr);

    QWidget *trailing() const { return m_trailing; }
    // Whether the value text is painted (not with a trailing component).
    bool showsValue() const { return m_trailing == nullptr; }
    TextStyle valueStyle() const;
    QRectF labelRect() const { return places(width()).label; }
    QRectF valueRect() const { return places(width()).value; }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override;

private:
    struct Places {
        QRectF label, value;
        int height = 0;
    };
    Places places(int width) const;

    ShownText m_label, m_value;
    QWidget *m_trailing;
    std::optional<QColor> m_valueColor;
};

} // namespace tovrik_ui
