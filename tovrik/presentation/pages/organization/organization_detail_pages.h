#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/pages/page_scaffold.h"

#include <QString>

class QScrollArea;

namespace tovrik {

class OrganizationDetailPageBody;

// The detail route's page on narrow windows: the top bar with the organisation's name ("Organizations"
// while there is none) and its back button, over the scrolling body.
class OrganizationDetailFullPage : public PageScaffold {
    Q_OBJECT
public:
    explicit OrganizationDetailFullPage(QString organizationId, bool canPop = true, QWidget *parent = nullptr);

    OrganizationDetailPageBody *body() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    OrganizationDetailPageBody *m_body;
    QScrollArea *m_scroll;
};

// The detail as a page of an open sheet (desktop): the same title in the sheet's header over the
// body, whose sub-flows push their pages onto this sheet.
class OrganizationDetailSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "organization_detail_sheet_page";

    OrganizationDetailSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                QString organizationId, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    QString m_organizationId;
};

} // namespace tovrik
