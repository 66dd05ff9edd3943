#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik_ui {

class COptionTile;

// The open context menu: a layer over the whole window (its barrier in `overlay`) holding the
// panel of actions placed at the anchor's rectangle (in window coordinates).
class ContextMenuLayer : public KitWidget {
    Q_OBJECT
public:
    // The room around the panel's card for its shadow.
    static constexpr int shadowMargin = 24;

    ContextMenuLayer(const QList<CContextMenuItem> &items, QRect anchor, QWidget *window, std::function<void()> onClosed);

    // Where the card stands in a window of `window` for a card of `size` at `anchor`: hanging from
    // the middle of the anchor's bottom edge by its top right corner, else standing on the anchor's
    // top left corner.
    static QRect placeCard(QSize size, QRect anchor, QRect window);

    QWidget *panel() const { return m_panel; }
    // The card of the panel, in the layer's coordinates.
    QRect cardRect() const;
    QList<COptionTile *> tiles() const { return m_tiles; }
    // The opening's progress (0 to 1, eased).
    qreal openProgress() const { return m_open.value(); }
    // Closes the menu (removes the layer); the given action, if any, runs after.
    void close(const std::function<void()> &then = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();
    void showProgress(qreal t);

    QRect m_anchor;
    QWidget *m_panel;
    QList<COptionTile *> m_tiles;
    TimedAnimation m_open;
    std::function<void()> m_onClosed;
    bool m_closed = false;
    bool m_barrierPressed = false;
};

} // namespace tovrik_ui
