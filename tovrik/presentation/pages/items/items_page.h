#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

class DesktopScaffold;

// The items screen as far as it is built: on narrow windows the app bar, the items of the items
// filter, the bottom navigation and the floating create button; from 768 wide the desktop frame
// (sidebar, top bar with search, filter and create, detail panel on wide windows) around the same
// items. Quick add and the create-items screen come later (their not-built pages open now).
class ItemsPage : public PageScaffold {
    Q_OBJECT
public:
    explicit ItemsPage(QWidget *parent = nullptr);

    DesktopScaffold *scaffold() const { return m_scaffold; }

private:
    DesktopScaffold *m_scaffold;
};

} // namespace tovrik
