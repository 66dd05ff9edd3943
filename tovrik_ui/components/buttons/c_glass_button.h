#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QImage>
#include <QPointer>

namespace tovrik_ui {

enum class CGlassButtonSize { small, medium, large };

// A translucent button over a picture: white at 10 % over the blurred background (sigma 16),
// radius 12, white icon and label. The blurred picture follows what lies behind the button: it is
// taken again (at most once per frame) whenever the parent or a widget below the button repaints
// more than the button's own area (a live camera picture), and when the button moves, resizes
// or is shown.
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
    ~CGlassButton() override;
    QSize sizeHint() const override;

    // Takes a new picture of what lies behind the button now.
    void refreshBackground();
    // The blurred picture of what lies behind, as drawn now, and how many were taken so far.
    const QImage &backdrop() const { return m_background; }
    qint64 backdropCount() const { return m_backdropCount; }

protected:
    QString accessibleText() const override { return textOf(m_label.text()); }
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool inkEnabled() const override { return false; }

private:
    class BackdropWatcher;
    // Whether a repaint of `widget` over `region` (its own coordinates) changes what lies behind.
    bool isBackdropChange(const QWidget *widget, const QRect &region) const;
    void scheduleRefresh();
    void watchParent();

    IconData m_icon;
    ShownText m_label;
    CGlassButtonSize m_size;
    QImage m_background;
    QPointer<QWidget> m_watchedParent;
    bool m_refreshPending = false;
    qint64 m_backdropCount = 0;
};

} // namespace tovrik_ui
