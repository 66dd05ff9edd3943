#pragma once

#include <QWidget>

namespace tovrik {

enum class SelectorTap;

// Runs what a tap on an organisation selector asks for, from `context`: a manual synchronisation,
// a reload of the active organisation, sign-in (page or sheet by width) or the organisation
// selection sheet.
void runSelectorTap(QWidget *context, SelectorTap tap);

// The organisation button at the top of the desktop sidebar (sidebarSelectorFace): a small
// spinner while loading, else a SelectorButton, only its icon while collapsed.
class SidebarOrganizationSelector : public QWidget {
    Q_OBJECT
public:
    explicit SidebarOrganizationSelector(bool collapsed, QWidget *parent = nullptr);
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }

private:
    bool m_collapsed;
};

// The compact organisation button of the narrow items screen's top bar (topBarSelectorFace): a
// spinner, a small outlined button, or the active organisation's icon and name (cut with "…"),
// at most organizationSelectorMaxWidth of the window's width wide.
class OrganizationSelector : public QWidget {
    Q_OBJECT
public:
    explicit OrganizationSelector(QWidget *parent = nullptr);
};

// The panel in place of the items while no valid organisation is chosen: the empty-state
// animation, tinted, over "No organization selected", "Select an organization to view items" and
// a "Select organization" button opening the organisation selection.
class NoOrganizationWarning : public QWidget {
    Q_OBJECT
public:
    explicit NoOrganizationWarning(QWidget *parent = nullptr);
};

} // namespace tovrik
