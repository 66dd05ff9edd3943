/*
 * Lets the user pick the current organisation and builds the two panels shown when there is
 * nothing to pick from or no sign-in. The list view watches both the organisations and the current
 * id, and each row leads its tap to select, which runs the switch use case and reports back
 * through onSelected. A switch in progress is held in m_switching, which turns away further taps
 * until the switch has succeeded or failed. Asynchronous callbacks hold the list by QPointer,
 * because it may be destroyed before the switch settles.
 */
#include "tovrik/presentation/pages/organization/organization_list.h"

#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_watch_use_cases.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/account/login_openers.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>
#include <QBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Adds only the surface and its padding; the callers centre their texts and icons themselves.
QWidget *centredInSurface(QWidget *content)
{
    auto *surface = new CSurface(CSurfaceType::elevated, content);
    surface->setPadding(QMargins(16, 24, 16, 24));
    return surface;
}

QWidget *organizationListSpinner()
{
    auto *spinner = new ProgressSpinner(32);
    spinner->setObjectName(QStringLiteral("organizationsLoading"));
    return Row{stretch(), spinner, stretch()}.margins(0, Spacing::xLarge, 0, Spacing::xLarge).widget();
}

QWidget *organizationRow(const Organization &organization, bool current, int index, std::function<void()> onTap)
{
    COptionTile::Options options;
    // The colour is a function of the scheme rather than a fixed value, so it can be worked out
    // for whichever scheme is in force.
    options.leading = new IconGlyph(screen_icons::buildings, 24, [current](const CustomColorScheme &s) {
        return current ? s.accent : s.textTertiary;
    });
    if (current) {
        options.subtitle = localised(&Translations::active);
        options.trailing = new IconGlyph(screen_icons::checkCircleFill, 24, [](const CustomColorScheme &s) { return s.accent; });
    }
    options.onTap = std::move(onTap);
    options.titleOneLine = true;
    auto *row = new COptionTile(UiText(organization.name), std::move(options));
    row->setObjectName(QStringLiteral("organizationRow"));
    row->setProperty("organizationId", organization.id);
    // The index serves only the entry animation: each row's delay is calculated from its place in
    // the list.
    row->setEntry(CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(index));
    return row;
}

} // namespace

OrganizationList::OrganizationList(std::function<void()> onSelected, QWidget *parent) : QWidget(parent), m_onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("organizationList"));
    Column{new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const auto organizations = ref.watch(watchOrganizationsCallProvider);
        // Watched as well as the list, so a finished switch moves the accent and the check to the
        // new row without select touching the rows.
        const QString currentId = ref.watch(currentOrganizationIdProvider);
        if (organizations.isLoading())
            return organizationListSpinner();
        if (organizations.hasError()) {
            auto *text = TextSpanView::plain(localised(&Translations::errorLoadingData),
                                             [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); });
            text->setAlignment(Qt::AlignCenter);
            text->setObjectName(QStringLiteral("organizationsError"));
            return centredInSurface(text);
        }
        // Loading and failure have been dealt with above; a missing value counts as an empty list
        // here and shows the empty panel.
        const QList<Organization> list = organizations.valueOrNull().value_or(QList<Organization>());
        if (list.isEmpty())
            return emptyOrganizations();
        QList<LayoutItem> rows;
        const QPointer<OrganizationList> self(this);
        for (int i = 0; i < list.size(); ++i) {
            // Each row keeps its own copy, since a tap comes long after this local list has gone.
            const Organization organization = list.at(i);
            rows << organizationRow(organization, organization.id == currentId, i, [self, organization] {
                if (self)
                    self->select(organization);
            });
        }
        auto *surface = new CSurface(CSurfaceType::elevated, Column(rows).widget());
        surface->setPadding(QMargins(0, 4, 0, 4));
        return surface;
    })}.attachTo(this);
}

// Runs a switch from the tap to its outcome. A tap on the current organisation just reports
// selection; otherwise the busy flag is set, the use case is called, and one of two continuations
// clears the flag again.
void OrganizationList::select(const Organization &organization)
{
    // This comes before the comparison with the current id, so during a switch even a tap on the
    // current row does nothing and onSelected can't run early.
    if (m_switching)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(this);
    if (organization.id == container.read(currentOrganizationIdProvider)) {
        if (m_onSelected)
            m_onSelected();
        return;
    }
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    logger->info(QStringLiteral("Switching to organization: ") + organization.name);
    // Set before the call, so that it already holds while the use case starts; each outcome that
    // finds the list alive resets it.
    m_switching = true;
    const QPointer<OrganizationList> self(this);
    // Shared by a call that throws at once and a future that fails later. It logs before it looks
    // at the list, so the failure is recorded even when the list has gone.
    const auto failed = [self, logger](const std::exception_ptr &error) {
        logger->handle(foundation::LogError(error), {}, QStringLiteral("Failed to switch organization"));
        if (!self)
            return;
        self->m_switching = false;
        // A list that is alive but not visible gets no error bar; the log entry is then the only
        // trace.
        if (self->isVisible())
            CFlashBarExtension::showCErrorBar(self, localised(&Translations::errorLoadingData));
    };
    QFuture<void> done;
    // The use case may throw before it returns a future. Without this catch m_switching would stay
    // true and the list would ignore every later tap.
    try {
        done = container.read(switchOrganizationProvider)->call(organization.id);
    } catch (...) {
        failed(std::current_exception());
        return;
    }
    // Logged also once the list has gone, not past the container.
    const QFuture<void> switched = foundation::onSettled(done, container.lifetime(), [self, logger, name = organization.name] {
        logger->info(QStringLiteral("Switched to organization: ") + name);
        if (!self)
            return;
        // Cleared before onSelected runs, so the callback finds the list ready for another tap.
        self->m_switching = false;
        if (self->m_onSelected)
            self->m_onSelected();
    });
    // Attached to the future that onSettled returns, so it follows the success step.
    // std::current_exception() gives the error only because the handler runs while the exception
    // is being handled.
    foundation::onFailed(switched, container.lifetime(), [failed] { failed(std::current_exception()); });
}

QWidget *emptyOrganizations()
{
    auto *icon = new IconGlyph(screen_icons::buildings, 48, [](const CustomColorScheme &s) { return s.textTertiary; });
    auto *text = TextSpanView::plain(localised(&Translations::noOrganizations),
                                     [](const CustomColorScheme &s) { return s.textStyles.bold16Secondary(); }, true);
    text->setAlignment(Qt::AlignCenter);
    QWidget *surface = centredInSurface(Column{aligned(icon, Qt::AlignHCenter), text}.spacing(Spacing::medium).widget());
    surface->setObjectName(QStringLiteral("emptyOrganizations"));
    return surface;
}

QWidget *offlineModeContent(std::function<void()> closeSheet)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("offlineModeContent"));

    auto *icon = new IconGlyph(screen_icons::cloudSlash, 48, [](const CustomColorScheme &s) { return s.textTertiary; });
    auto *title = TextSpanView::plain(localised(&Translations::offlineMode), [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); },
                                      true);
    title->setAlignment(Qt::AlignCenter);
    auto *description = TextSpanView::plain(localised(&Translations::offlineDescription),
                                            [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true);
    description->setAlignment(Qt::AlignCenter);
    QWidget *surface = centredInSurface(Column{aligned(icon, Qt::AlignHCenter), gap(4), title, description}.spacing(Spacing::small).widget());

    auto *button = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::login));
    button->setObjectName(QStringLiteral("offlineLoginButton"));
    button->setFullWidth(true);
    const QPointer<QWidget> view(content);
    // Kept behind a shared pointer so that copies of the button's callback work on one flag rather
    // than on one each.
    auto closed = std::make_shared<bool>(false);
    button->setOnPressed([view, closeSheet = std::move(closeSheet), closed] {
        if (!view || *closed)
            return;
        // Without a sheet to close the flag stays false, so the button can open sign-in again and
        // again.
        if (!closeSheet) {
            openLogin(view);
            return;
        }
        // Narrow windows close the sheet (once) and show the sign-in route; from 768 wide sign-in
        // is pushed onto the sheet.
        *closed = !ScreenSizeUtils::isDesktop(view);
        // The flag is set before this call, as the call may close the sheet that holds the button.
        // At a width of 500 isDesktop is false, the flag becomes true and a second tap is dropped;
        // at 800 it stays false, so the button still works after the user comes back.
        openLoginFromSheet(view, closeSheet);
    });
    Column{surface, button}.spacing(Spacing::large).attachTo(content);
    return content;
}

} // namespace tovrik
