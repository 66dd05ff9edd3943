/*
 * Assembles a card from a tappable header above optional collapsible content, and keeps the two in
 * the same expanded state. A tap only reports the wanted state; nothing moves until setExpanded is
 * called.
 */
#include "tovrik_ui/components/cards/c_card.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/cards/c_card_header.h"
#include "tovrik_ui/components/cards/expanding_box.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CCard::CCard(Options options, QWidget *parent) : CSurface(options.surfaceType, nullptr, parent), m_expanded(options.isExpanded)
{
    setPadding(QMargins(16, 0, 16, 16));
    setDashed(options.isDashed);
    // Read before the callback is moved into the lambda below, which leaves
    // options.onExpandedChanged unusable for this test.
    const bool hasCaret = static_cast<bool>(options.onExpandedChanged);
    m_header = new CCardHeader(options.iconButton, options.title, options.trailing, hasCaret, options.expandedChild != nullptr,
                               m_expanded, [this, onChanged = std::move(options.onExpandedChanged)] {
                                   if (onChanged)
                                       onChanged(!m_expanded);
                               });
    if (options.expandedChild)
        m_content = new ExpandingBox(options.expandedChild, m_expanded);
    setChild(Column{m_header, m_content}.widget());
}

void CCard::setExpanded(bool expanded)
{
    // An unchanged state returns early, so repeated calls start no animation. onExpandedChanged is
    // not called from here, so the callback itself may call setExpanded.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_header->setExpanded(expanded);
    if (m_content)
        m_content->setOpen(expanded);
}

} // namespace tovrik_ui
