#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QPointer>

#include <functional>

namespace tovrik_ui {

class ContextMenuLayer;

// One action of a context menu.
struct CContextMenuItem {
    UiText title{};
    std::function<void()> onTap;
    IconData icon{};
};

// A view that opens a small panel of actions when tapped (the child itself takes no taps). While
// open, a layer over the whole window dims it in `overlay`; a tap on it closes the menu and runs
// nothing. The panel (a `card` surface with its shadow, as wide as its widest action) hangs from
// the middle of the child's bottom edge by its top right corner, or, where it would not fit, stands
// on the child's top left corner; it fades in and grows from 95 % over 150 ms. A tapped action
// closes the menu first, then runs.
class CContextMenu : public TappableWidget {
    Q_OBJECT
public:
    static constexpr int openMs = 150;

    CContextMenu(QList<CContextMenuItem> items, QWidget *child, QWidget *parent = nullptr);
    ~CContextMenu() override;

    const QList<CContextMenuItem> &items() const { return m_items; }
    QWidget *child() const { return m_child; }
    bool isOpen() const;
    void open();
    void close();
    // The open menu's layer (null while closed).
    ContextMenuLayer *layer() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool inkEnabled() const override { return false; }

private:
    QList<CContextMenuItem> m_items;
    QWidget *m_child;
    QPointer<ContextMenuLayer> m_layer;
};

} // namespace tovrik_ui
