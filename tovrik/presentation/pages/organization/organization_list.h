#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <functional>

namespace tovrik {

struct Organization;

// The organisations of the local database as one elevated surface of rows, for picking the
// current one: the current row reads "Active" with an accent icon and a check. A tap on another
// row switches to it (logged before and after) and then calls onSelected; a tap on the current
// row calls onSelected at once. A failed switch is logged as "Failed to switch organization" and
// shows an error bar; onSelected is then not called. Loading shows a spinner, a failing list
// "Error loading data", an empty one EmptyOrganizations.
class OrganizationList : public QWidget {
    Q_OBJECT
public:
    explicit OrganizationList(std::function<void()> onSelected, QWidget *parent = nullptr);

    // The tap on a row (also what tests drive).
    void select(const Organization &organization);
    bool isSwitching() const { return m_switching; }

private:
    std::function<void()> m_onSelected;
    bool m_switching = false;
};

// An elevated surface with a large organisation icon over "No organizations yet".
QWidget *emptyOrganizations();

// An elevated surface saying "Offline mode" and "Sign in or register to sync data.", over a
// "Log In" button opening sign-in: on narrow windows `closeSheet` closes the sheet (once) and the
// sign-in route follows; from 768 wide the sign-in page is pushed onto the sheet (outside a
// sheet, none: sign-in opens the way the width asks).
QWidget *offlineModeContent(std::function<void()> closeSheet);

} // namespace tovrik
