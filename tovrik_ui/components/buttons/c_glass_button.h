#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QImage>
#include <QPointer>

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

    CGlassButton(IconData icon, const UiText &label, CGlassButtonSize size, std::function<void()> onTap,
                 QWidget *parent = nullptr);
    QSize sizeHint() const override;

    // Takes a new picture of what lies behind the button, e.g. after the camera picture below it
    // changed. Moves, resizes and showing refresh it on their own.
    void refreshBackground();

protected:
    QString accessibleText() const override { return textOf(m_label.text()); }
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool inkEnabled() const override { return false; }

private:
    void scheduleRefresh();
    void watchParent();

    IconData m_icon;
    ShownText m_label;
    CGlassButtonSize m_size;
    QImage m_background;
    QPointer<QWidget> m_watchedParent;
    bool m_refreshPending = false;
};

} // namespace tovrik_ui
