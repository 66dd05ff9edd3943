#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

class CSmallOutlinedButton;

// The bar under a grouped chart that names its selected bar: a 12 × 12 swatch, "title: value"
// on one line, and an outlined button when given a label.
class CBarChartActionBar : public KitWidget {
    Q_OBJECT
public:
    CBarChartActionBar(const UiText &title, qint64 value, QColor color, std::optional<UiText> actionLabel,
                       std::function<void()> onAction, QWidget *parent = nullptr);

    QString text() const;
    QColor fillColor() const;
    CSmallOutlinedButton *button() const { return m_button; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    UiText m_title;
    qint64 m_value;
    QColor m_color;
    mutable TextBlock m_text;
    CSmallOutlinedButton *m_button = nullptr;
    const TextBlock &textBlock() const;
};

} // namespace tovrik_ui
