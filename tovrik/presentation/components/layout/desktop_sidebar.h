#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

class SidebarOrganizationSelector;

// The left column of the desktop layout: the organisation selector's slot at the top, a divider,
// the navigation entries (items, settings; with a valid organisation also labels, printing and
// the more menu), and at the bottom the account entries (organisations and log out while a session
// is stored, else log in). Every destination opens as a sheet over the items screen. 260 wide,
// 72 collapsed (icons only, labels as tooltips); the width changes over 250 ms.
class DesktopSidebar : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int expandedWidth = 260, collapsedWidth = 72, resizeMs = 250;

    explicit DesktopSidebar(bool collapsed, QWidget *parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    // Changes the width over 250 ms, or at once without `animate`.
    void setCollapsed(bool collapsed, bool animate = true);
    // The width the sidebar is heading to.
    int targetWidth() const { return m_collapsed ? collapsedWidth : expandedWidth; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildEntries(tovrik_ui::ViewRef &ref);
    void applyPaddings();

    bool m_collapsed;
    int m_fromWidth;
    tovrik_ui::TimedAnimation m_resize;
    QWidget *m_selectorSlot;
    SidebarOrganizationSelector *m_selector;
    QWidget *m_entries;
};

} // namespace tovrik
