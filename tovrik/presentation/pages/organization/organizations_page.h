#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/pages/page_scaffold.h"

#include <functional>

class QScrollArea;

namespace tovrik {

struct Organization;

// The organisations of the local database as cards (name, slug, the current one marked "Active"
// in the accent colour), then "Create organization" and "Accept invitation". A tap on a card
// switches to it; its arrow button calls onOrganizationTap with its id. Loading shows a spinner,
// a failing list "Error loading data", an empty one "No organizations yet"; the buttons stay.
class OrganizationsPageBody : public QWidget {
    Q_OBJECT
public:
    OrganizationsPageBody(std::function<void(const QString &)> onOrganizationTap, std::function<void()> onCreate,
                          QWidget *parent = nullptr);

    // The tap on a card: switches to the organisation (nothing when it already is the current one).
    void switchTo(const Organization &organization);

private:
    std::function<void(const QString &)> m_onOrganizationTap;
    std::function<void()> m_onCreate;
};

// The page of OrganizationsRoute: a top bar "Organizations" with a back button, the body in a
// scroll area. The detail and the create form open by the window's width.
class OrganizationsPage : public PageScaffold {
    Q_OBJECT
public:
    explicit OrganizationsPage(bool canPop, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_content;
    QScrollArea *m_scroll;
};

// The organisations as a page of a sheet: the header has only its close button; the detail and
// the create form are pushed onto the same sheet with this page's onClose.
class OrganizationsSheetPage final : public SheetPageI {
public:
    OrganizationsSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose);
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

// The organisations from a view: from 768 wide a new sheet, below that OrganizationsRoute.
void openOrganizations(QWidget *context);
// The same from inside a sheet: pushed onto it on the desktop; on narrow windows the sheet closes
// and the route follows.
void openOrganizationsFromSheet(QWidget *sheetContext, const std::function<void()> &close);

} // namespace tovrik
