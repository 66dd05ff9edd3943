#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

enum class CGlassButtonSize { small, medium, large };

// A translucent button over a picture: white at 10 % over the blurred background (sigma 16),
// radius 12, white icon and label.
class CGlassButton : public TappableWidget {
    Q_OBJECT
public:
    struct Metrics {
        qreal iconSize;
        TextStyle label;
        qreal padding;
        qreal gap;
    };
    static Metrics metrics(CGlassButtonSize size);

    CGlassButton(IconData icon, const QString &label, CGlassButtonSize size, std::function<void()> onTap,
                 QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool inkEnabled() const override { return false; }

private:
    QImage blurredBackground() const;

    IconData icon_;
    QString label_;
    CGlassButtonSize size_;
};

} // namespace tovrik_ui
