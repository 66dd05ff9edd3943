/*
 * Shows one organisation's detail in two frames around the same kind of body: a full page under an
 * app bar, and a page for an open sheet. Both take their heading from organizationDetailTitle,
 * which watches the organisation list, so the name can arrive or change after the frame is built.
 * The full page makes its body in the constructor but hands it to the scroll area only on the
 * first show. The sheet page holds just the id, and the content callback given out by build makes
 * the body.
 */
#include "tovrik/presentation/pages/organization/organization_detail_pages.h"

#include "foundation/logging/logger.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/organization/organization_detail_page_body.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The organisation's name, or "Organizations" while it is not there.
UiText organizationDetailTitle(ViewRef &ref, const QString &organizationId)
{
    const auto organizations = ref.watch(watchOrganizationsCallProvider);
    // An error wins over a value that is still present, so the general title shows then. The
    // explicit QList copy lives as long as the loop, whereas a reference into a returned optional
    // might not.
    if (organizations.hasValue() && !organizations.hasError())
        for (const Organization &organization : QList<Organization>(*organizations.valueOrNull()))
            if (organization.id == organizationId)
                return UiText(organization.name);
    return localised(&Translations::organizationTitle);
}

} // namespace

OrganizationDetailFullPage::OrganizationDetailFullPage(QString organizationId, bool canPop, QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("organizationDetailPage"));
    const QPointer<OrganizationDetailFullPage> page(this);
    auto *appBar = new ConsumerView([page, organizationId, canPop](ViewRef &ref) -> QWidget * {
        return new CAppBar({.title = organizationDetailTitle(ref, organizationId), .leading = canPop && page ? pageBackButton(page) : nullptr});
    });
    // Held hidden until the page is first shown: its views read the window's providers.
    m_body = new OrganizationDetailPageBody(organizationId, this);
    // An explicitly hidden child stays hidden when its parent is shown, so showEvent has to show
    // the body itself.
    m_body->hide();
    m_scroll = pageScrollArea();
    setParts({appBar, grow(m_scroll)});
}

void OrganizationDetailFullPage::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // Show events repeat whenever the page reappears; a scroll area that already holds its widget
    // marks the hand-over as done.
    if (m_scroll->widget())
        return;
    setPageScrollContent(m_scroll, m_body);
    m_body->show();
}

OrganizationDetailSheetPage::OrganizationDetailSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                         QString organizationId, std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_organizationId(std::move(organizationId))
{
}

PagedSheetPage OrganizationDetailSheetPage::build(foundation::ProviderContainer &container) const
{
    container.read(loggerProvider)->debug(QStringLiteral("Building organization detail sheet page: ") + m_organizationId);
    // The callbacks capture this copy instead of the page object, so they don't depend on how long
    // that object lives.
    const QString id = m_organizationId;
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    return SliverModalSheetPage(
        std::nullopt, [id](ViewRef &) { return QList<QWidget *>{new OrganizationDetailPageBody(id)}; },
        [header = header(), id](ViewRef &ref) { return header.build(organizationDetailTitle(ref, id)); }, options);
}

} // namespace tovrik
