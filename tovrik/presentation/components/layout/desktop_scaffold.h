#pragma once

#include "foundation/providers/provider_subscription.h"

#include <QWidget>

namespace tovrik {

class DesktopSidebar;
class DetailRegion;

// The frame of the items screen. Below a window width of 768 it shows the mobile layout alone;
// from 768 a row of the sidebar (collapsed below 1024), the desktop layout and the detail region,
// which holds the item detail panel from 1400 while the dashboard is hidden and slides it in and
// out over 250 ms. When the panel goes away (a narrower window, the dashboard again) the selected
// item is cleared after the frame.
class DesktopScaffold : public QWidget {
    Q_OBJECT
public:
    static constexpr int detailPanelMinWidth = 1400;
    // Whether the detail panel stands beside the grid: from 1400 while the dashboard is not due.
    // A tap on a tile shows the item there when it does, else in the edit sheet.
    static bool detailPanelStands(int windowWidth, bool dashboardDue);

    DesktopScaffold(QWidget *mobileLayout, QWidget *desktopLayout, QWidget *parent = nullptr);
    ~DesktopScaffold() override;

    bool showsMobileLayout() const;
    DesktopSidebar *sidebar() const { return m_sidebar; }
    // Whether the detail panel is (or is coming) in, as of the last layout.
    bool showsDetailPanel() const { return m_panelShown.value_or(false); }
    QWidget *detailRegion() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QWidget *m_mobile;
    QWidget *m_desktop;
    DesktopSidebar *m_sidebar;
    DetailRegion *m_detail;
    bool m_showDashboard = true;
    bool m_bound = false; // in a scope, following the dashboard
    // Whether the previous layout showed the detail panel (unset before the first).
    std::optional<bool> m_panelShown;
};

} // namespace tovrik
