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

    QString shownText() const { return text_.isEmpty() ? placeholder_ : text_; }
    qreal gap() const { return gap_; }
    QColor iconColor() const;
    QColor textColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconData icon_;
    QString text_;
    qreal iconSize_;
    QString placeholder_;
    std::optional<QColor> iconColor_, textColor_;
    qreal gap_;
};

} // namespace tovrik_ui
