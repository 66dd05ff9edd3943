#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QWidget>

#include <optional>

namespace tovrik_ui {

// A glyph followed by a text in regular 14; an absent or empty text shows the placeholder.
class CIconText : public QWidget {
    Q_OBJECT
public:
    CIconText(IconData icon, const QString &text, qreal iconSize, const QString &placeholder,
              std::optional<QColor> iconColor = std::nullopt, std::optional<QColor> textColor = std::nullopt,
              std::optional<qreal> gap = std::nullopt, QWidget *parent = nullptr);

    QString shownText() const { return m_text.isEmpty() ? m_placeholder : m_text; }
    qreal gap() const { return m_gap; }
    QColor iconColor() const;
    QColor textColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconData m_icon;
    QString m_text;
    qreal m_iconSize;
    QString m_placeholder;
    std::optional<QColor> m_iconColor, m_textColor;
    qreal m_gap;
};

} // namespace tovrik_ui
