/*
 * Lists the organisations as cards with buttons to create one or accept an invitation, and offers
 * that body both as a full page and as a sheet page. A tap on a card switches the current
 * organisation inside the body, while the detail and create actions go out through callbacks,
 * because each frame opens them in its own way. The body watches the list and the current id and
 * rebuilds all its lines when either changes, which is also how a switch becomes visible. The open
 * functions at the end give AdaptiveNavigation both the sheet builder and the route.
 */
#include "tovrik/presentation/pages/organization/organizations_page.h"

#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_watch_use_cases.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/extensions/failure_text.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/organization/accept_invite_opener.h"
#include "tovrik/presentation/pages/organization/create_organization_page.h"
#include "tovrik/presentation/pages/organization/organization_detail_opener.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

QWidget *centredOrganizationsLine(QWidget *line) { return Row{stretch(), line, stretch()}.margins(0, Spacing::xLarge, 0, Spacing::xLarge).widget(); }

// The end of a card: measured again once shown, when its chip has its text.
class OrganizationCardEnd : public QWidget {
protected:
    // Corrects a size measured too early: if the chip gets its text only while the tree is being
    // shown, the width taken before is too small for it. The work is queued with this widget as
    // context, so it runs after the current event and is dropped if the widget is destroyed first.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // After the chip has taken its text, which happens while the tree is shown.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Goes from the inside out: the children report new sizes first, then the layout
                // drops its cached ones, then this widget reports its own. In another order an
                // outer size could be worked out from stale inner ones.
                for (QWidget *child : findChildren<QWidget *>())
                    child->updateGeometry();
                // Needs a layout on this widget; organizationCard attaches one before the card can
                // be shown.
                layout()->invalidate();
                updateGeometry();
                // The tile has to lay itself out again to give this end its new width. The event
                // is posted, so the tile handles it in a later pass, and Qt takes ownership of it.
                if (QWidget *tile = parentWidget())
                    QCoreApplication::postEvent(tile, new QEvent(QEvent::LayoutRequest));
            },
            Qt::QueuedConnection);
    }
};

// One organisation: the name over its slug, the organisation icon in the accent colour when it
// is the current one, then "Active" and the button to its detail.
QWidget *organizationCard(const Organization &organization, bool current, std::function<void()> onTap, std::function<void()> onDetail)
{
    auto *trailing = new OrganizationCardEnd;
    // Stays null for the other cards, so only the current organisation's card has a chip beside
    // the detail button.
    CStatusChip *chip = nullptr;
    if (current) {
        chip = new CStatusChip(localised(&Translations::active), CAccentColor::primary);
        chip->setObjectName(QStringLiteral("activeChip"));
    }
    // A tap target of its own inside the tile: this button runs onDetail, while the tile itself
    // runs onTap, which switches the organisation.
    auto *detail = new CIconButton(CIcons::caretRight, std::move(onDetail));
    detail->setObjectName(QStringLiteral("organizationDetailButton"));
    Row{aligned(chip, Qt::AlignVCenter), aligned(detail, Qt::AlignVCenter)}.spacing(Spacing::small).attachTo(trailing);

    COptionTile::Options options;
    options.leading = new IconGlyph(screen_icons::buildings, 24, [current](const CustomColorScheme &s) {
        return current ? s.accent : s.textTertiary;
    });
    options.trailing = trailing;
    // An organisation without a slug gets an empty subtitle.
    options.subtitle = UiText(organization.slug.value_or(QString()));
    options.onTap = std::move(onTap);
    options.titleOneLine = true;
    auto *tile = new COptionTile(UiText(organization.name), std::move(options));
    tile->setObjectName(QStringLiteral("organizationCard"));
    tile->setProperty("organizationId", organization.id);
    tile->setProperty("current", current);
    auto *card = new CSurface(CSurfaceType::card, tile);
    return card;
}

} // namespace

// Builds one view that turns the state of the list into lines: a spinner, an error, a note that
// there are none, or the cards. The two buttons follow in each of these cases.
OrganizationsPageBody::OrganizationsPageBody(std::function<void(const QString &)> onOrganizationTap, std::function<void()> onCreate,
                                             QWidget *parent)
    : QWidget(parent), m_onOrganizationTap(std::move(onOrganizationTap)), m_onCreate(std::move(onCreate))
{
    setObjectName(QStringLiteral("organizationsPageBody"));
    // The view's builder and the tap callbacks hold the body through this pointer, and the
    // callbacks test it before they use the body.
    const QPointer<OrganizationsPageBody> self(this);
    // The buttons' entry follows the cards, so they are made with the list.
    Column{new ConsumerView([self](ViewRef &ref) -> QWidget * {
        const auto organizations = ref.watch(watchOrganizationsCallProvider);
        const QString currentId = ref.watch(currentOrganizationIdProvider);
        QList<LayoutItem> lines;
        // Counts the animated lines across cards and buttons, so their entries follow one another.
        // With three cards these take 0, 1 and 2, the create button 3 and the accept button 4;
        // while the list loads, the buttons take 0 and 1.
        int position = 0;
        if (organizations.isLoading()) {
            auto *spinner = new ProgressSpinner(32);
            spinner->setObjectName(QStringLiteral("organizationsLoading"));
            lines << centredOrganizationsLine(spinner);
        } else if (organizations.hasError()) {
            const UiText failure = failureText(organizations.failure());
            // Prefix and failure are joined only when a text table is at hand, so both parts come
            // from the same language. Both are captured by value because the reader runs after
            // this builder has returned.
            auto *text = TextSpanView::plain(UiText(UiText::Read([prefix = localised(&Translations::errorText), failure](const TextTable &t) {
                                                 return prefix.resolve(t) + QStringLiteral(": ") + failure.resolve(t);
                                             })),
                                             [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true);
            text->setAlignment(Qt::AlignCenter);
            text->setObjectName(QStringLiteral("organizationsError"));
            lines << centredOrganizationsLine(text);
        } else if (const QList<Organization> list = organizations.valueOrNull().value_or(QList<Organization>()); list.isEmpty()) {
            auto *text = TextSpanView::plain(localised(&Translations::noOrganizations),
                                             [](const CustomColorScheme &s) { return s.textStyles.bold16Secondary(); });
            text->setAlignment(Qt::AlignCenter);
            text->setObjectName(QStringLiteral("noOrganizations"));
            lines << centredOrganizationsLine(text);
        } else {
            // The callbacks copy what they need from the element, since the list ends with this
            // branch and the taps come later.
            for (const Organization &organization : list) {
                QWidget *card = organizationCard(
                    organization, organization.id == currentId,
                    [self, organization] {
                        if (self)
                            self->switchTo(organization);
                    },
                    [self, id = organization.id] {
                        // Only the id goes out, as the detail looks up the organisation itself;
                        // the body doesn't decide how the detail opens.
                        if (self && self->m_onOrganizationTap)
                            self->m_onOrganizationTap(id);
                    });
                lines << CEntryWrapper::staggered(card, position++);
            }
        }
        // From here on the lines are added whatever the state, so creating and accepting stay
        // within reach while the list loads, has failed or is empty.
        lines << gap(Spacing::medium);
        auto *create = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::organizationCreate), [self] {
            if (self && self->m_onCreate)
                self->m_onCreate();
        });
        create->setObjectName(QStringLiteral("createOrganizationButton"));
        create->setIcon(screen_icons::plusCircle);
        create->setFullWidth(true);
        lines << CEntryWrapper::staggered(create, position++);
        auto *accept = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::acceptInvitation), [self] {
            // Unlike creating, accepting an invitation opens from the body itself, so neither
            // frame has to supply a callback for it.
            if (self)
                openAcceptInvite(self);
        });
        accept->setObjectName(QStringLiteral("acceptInvitationButton"));
        accept->setIcon(screen_icons::envelopeSimple);
        accept->setFullWidth(true);
        lines << CEntryWrapper::staggered(accept, position++);
        return Column(lines).spacing(Spacing::medium).widget();
    })}.attachTo(this);
}

// Starts the switch and handles only its failure. Success needs no step here: when the current id
// changes, the watching view rebuilds and marks the other card. Each tap calls the use case, also
// one on the card that is already current.
void OrganizationsPageBody::switchTo(const Organization &organization)
{
    foundation::ProviderContainer &container = ProviderScope::of(this);
    // Read now and captured by value, so that the failure handler needs neither this body nor the
    // container.
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    // Not caught here: a failed switch goes to the application's handler of unexpected failures
    // (also once the page has gone, not past the container).
    foundation::onFailed(container.read(switchOrganizationProvider)->call(organization.id), container.lifetime(), [logger] {
        // The error is taken from std::current_exception(), so this has to run while the exception
        // is being handled.
        logger->handle(foundation::LogError(std::current_exception()));
    });
}

// Joins the body to a fixed app bar and supplies the openers that suit a full page. The stretch
// under the body takes up spare height and keeps the cards at the top.
OrganizationsPage::OrganizationsPage(bool canPop, QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("organizationsPage"));
    // At the root of a navigation stack canPop is false, and the bar gets no leading button.
    auto *appBar = new CAppBar({.title = localised(&Translations::organizationTitle), .leading = canPop ? pageBackButton(this) : nullptr});
    const QPointer<OrganizationsPage> self(this);
    auto *body = new OrganizationsPageBody(
        [self](const QString &id) {
            if (self)
                openOrganizationDetail(self, id);
        },
        [self] {
            if (self)
                openCreateOrganization(self);
        });
    // Held hidden until the page is first shown: the scroll area measures what it holds, and the
    // list reads its values only inside the window's provider scope.
    m_content = Column{body, stretch()}.margins(Spacing::large, Spacing::small, Spacing::large, Spacing::xLarge).widget(this);
    // The explicit hide keeps the content from appearing along with its parent, so showEvent must
    // show it again.
    m_content->hide();
    m_scroll = pageScrollArea();
    setParts({appBar, grow(m_scroll)});
}

void OrganizationsPage::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // The page can be shown many times, but the content moves into the scroll area once; a widget
    // already in it means there is nothing left to do.
    if (m_scroll->widget())
        return;
    setPageScrollContent(m_scroll, m_content);
    // Shown only after it has its place in the scroll area, so its views start up under their
    // final parent.
    m_content->show();
}

OrganizationsSheetPage::OrganizationsSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose)
    : SheetPageI(colorScheme, canBack, std::move(onClose))
{
}

// Puts the same body into a sheet. The callbacks capture the close function, the logger and the
// header by value, so they don't refer to this page object when they run later.
PagedSheetPage OrganizationsSheetPage::build(foundation::ProviderContainer &container) const
{
    const foundation::LoggerPtr logger = container.read(loggerProvider);
    logger->debug(QStringLiteral("Building organizations sheet page"));
    const std::function<void()> close = onClose();
    // No back button, also where the page was pushed onto an open sheet.
    const SheetHeader header{false, {}, close};
    SliverModalSheetPage::Options options;
    options.id = QStringLiteral("organizations_sheet");
    // The distance below the last button comes from here, since the content's own bottom margin is
    // 0.
    options.extraBottomSpacing = 24;
    return SliverModalSheetPage(
        std::nullopt,  // the sheet's own: the scheme's sheetBackground, following a theme switch
        [close, logger](ViewRef &ref) {
            // The taps may come after the view has been destroyed, so it is held by a guarded
            // pointer rather than a plain one.
            const QPointer<QWidget> view(ref.view());
            auto *body = new OrganizationsPageBody(
                [view, logger](const QString &id) {
                    logger->info(QStringLiteral("Navigating to organization detail sheet: ") + id);
                    if (view)
                        openOrganizationDetail(view, id);
                },
                [view, logger, close] {
                    logger->info(QStringLiteral("Pushing create organization sheet page"));
                    // Creating stays within the sheet: the new page is pushed with back allowed
                    // and with the same close function, so closing from there ends the whole
                    // sheet.
                    SheetFrame::push(view, [&close](const SheetOpening &opening) {
                        return CreateOrganizationSheetPage(opening.colorScheme, true, close).build(opening.container);
                    });
                });
            return QList<QWidget *>{Column{body}.margins(Spacing::large, Spacing::large, Spacing::large, 0).widget()};
        },
        [header](ViewRef &) { return header.build(localised(&Translations::organizationTitle)); }, options);
}

namespace {
// One builder serves both open functions below. The page is made only when a sheet asks for it,
// with that sheet's colour scheme and close function and with the canBack value it is given.
AdaptiveNavigation::PageBuilder organizationsSheetPage()
{
    return [](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
        return std::make_unique<OrganizationsSheetPage>(opening.colorScheme, canBack, opening.close);
    };
}
} // namespace

void openOrganizations(QWidget *context) { AdaptiveNavigation::navigateTo(context, organizationsSheetPage(), OrganizationsRoute()); }

// For callers already inside a sheet; close is passed on so that the navigation can end that sheet
// when it takes the route instead.
void openOrganizationsFromSheet(QWidget *sheetContext, const std::function<void()> &close)
{
    AdaptiveNavigation::navigateToFromSheet(sheetContext, organizationsSheetPage(), OrganizationsRoute(), close);
}

} // namespace tovrik
