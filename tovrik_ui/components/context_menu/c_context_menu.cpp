/*
 * Shows a child widget and turns a tap on it into an open menu. The menu itself is a
 * ContextMenuLayer parented to the window, and m_layer tracks it from open() until the layer
 * reports its closing.
 */
#include "tovrik_ui/components/context_menu/c_context_menu.h"

#include "tovrik_ui/components/context_menu/context_menu_layer.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CContextMenu::CContextMenu(QList<CContextMenuItem> items, QWidget *child, QWidget *parent)
    : TappableWidget(parent), m_items(std::move(items)), m_child(child)
{
    if (m_child) {
        // The child shows; the menu takes its taps.
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_child->setFocusPolicy(Qt::NoFocus);
    }
    Column{m_child}.attachTo(this);
    setFocusPolicy(Qt::StrongFocus);
    setOnTap([this] { open(); });
}

CContextMenu::~CContextMenu()
{
    // The layer belongs to the window and its callback captures this object, so it must not
    // outlive it.
    if (m_layer)
        delete m_layer.data();
}

bool CContextMenu::isOpen() const { return !m_layer.isNull(); }

ContextMenuLayer *CContextMenu::layer() const { return m_layer.data(); }

void CContextMenu::open()
{
    if (m_layer || !window())
        return;
    const QRect anchor(mapTo(window(), QPoint(0, 0)), size());
    // The callback clears m_layer at once, because the closed layer is deleted later and would
    // otherwise still count as open.
    m_layer = new ContextMenuLayer(m_items, anchor, window(), [this] { m_layer = nullptr; });
}

void CContextMenu::close()
{
    if (m_layer)
        m_layer->close();
}

QSize CContextMenu::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }

QSize CContextMenu::minimumSizeHint() const { return m_child ? m_child->minimumSizeHint() : QSize(); }

} // namespace tovrik_ui
