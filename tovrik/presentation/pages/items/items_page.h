#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

class DesktopScaffold;

// The start screen: the register of items with its search field, filter indicator, active-filter
// chips and the list (narrow windows) or the grid (from 768 wide, in the desktop frame with its
// sidebar, top bar and, on wide windows, the detail panel). No field holds the focus when it
// shows. The create button opens quick add (tap) or the create-items form (long press; the
// desktop top bar's create button). Ctrl+F focuses the search field.
class ItemsPage : public PageScaffold {
    Q_OBJECT
public:
    explicit ItemsPage(QWidget *parent = nullptr);

    DesktopScaffold *scaffold() const { return m_scaffold; }
    // Puts the focus in the search field on screen (Ctrl+F).
    void focusSearch();

private:
    DesktopScaffold *m_scaffold;
};

} // namespace tovrik
