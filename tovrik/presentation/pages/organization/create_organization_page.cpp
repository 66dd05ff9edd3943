/*
 * Collects a name, a usage type and a verify setting and turns them into an organisation through
 * the use case behind setupOrganizationProvider. CreateOrganizationForm holds the state and
 * submit() drives it: check the name, wrap the task with keepingCreated, hand it to request(),
 * then report success and call onSuccess. The form is placed either in CreateOrganizationPage,
 * where success pops the route, or in CreateOrganizationSheetPage, where its button moves into the
 * sheet's action bar. m_created carries the organisation of a half-finished attempt into the next
 * submit().
 */
#include "tovrik/presentation/pages/organization/create_organization_page.h"

#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/setup_organization_use_case.h"
#include "tovrik/domain/text/organization_validators.h"
#include "tovrik/infrastructure/seed_data/seed_color_scheme.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/text/c_section_title.h"
#include "tovrik_ui/components/tiles/c_option_select_tile.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/on_settled.h"

#include <QPointer>
#include <QScrollArea>
#include <QLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace UsageTypeX {

// UsageType::empty leaves the switch and shares the final return, so a value without a case still
// gets a text. With no default label, compilers can warn when a new usage type is not handled
// here.
UiText title(UsageType type)
{
    switch (type) {
    case UsageType::home: return localised(&Translations::setupWizardUsageTypeHome);
    case UsageType::school: return localised(&Translations::setupWizardUsageTypeSchool);
    case UsageType::work: return localised(&Translations::setupWizardUsageTypeWork);
    case UsageType::empty: break;
    }
    return localised(&Translations::setupWizardUsageTypeEmpty);
}

UiText subtitle(UsageType type)
{
    switch (type) {
    case UsageType::home: return localised(&Translations::setupWizardUsageTypeHomeDescription);
    case UsageType::school: return localised(&Translations::setupWizardUsageTypeSchoolDescription);
    case UsageType::work: return localised(&Translations::setupWizardUsageTypeWorkDescription);
    case UsageType::empty: break;
    }
    return localised(&Translations::setupWizardUsageTypeEmptyDescription);
}

} // namespace UsageTypeX

namespace {

// Follows the same pattern as the texts above: a new usage type needs a case in all three
// functions.
IconData usageTypeIcon(UsageType type)
{
    switch (type) {
    case UsageType::home: return screen_icons::house;
    case UsageType::school: return screen_icons::graduationCap;
    case UsageType::work: return screen_icons::briefcase;
    case UsageType::empty: break;
    }
    return screen_icons::circleDashed;
}

// Remembers the organisation of a set-up that failed after creating it, while `form` is there.
AuthTask<Organization> keepingCreated(AuthTask<Organization> task, QObject *form, std::function<void(const Organization &)> keep)
{
    // The task may be run later than it is built, so the form is held weakly and looked up at the
    // moment of running.
    const QPointer<QObject> receiver(form);
    return AuthTask<Organization>([task, receiver, keep] {
        return foundation::onSettled(task.run(), receiver.data(), [keep](const foundation::Either<AuthErrorPtr, Organization> &result) {
            // Only an IncompleteOrganizationSetupError carries an organisation. Other failures and
            // successes skip keep, so an organisation remembered earlier stays as it was.
            if (result.isLeft())
                if (const auto incomplete = std::dynamic_pointer_cast<const IncompleteOrganizationSetupError>(result.left()))
                    keep(incomplete->created());
            // The result goes on unchanged, after keep has run, so whoever waits for the task
            // still sees the failure itself.
            return result;
        });
    });
}

} // namespace

CreateOrganizationForm::CreateOrganizationForm(std::function<void()> onSuccess, bool page, QWidget *parent)
    : AccountForm(parent), m_onSuccess(std::move(onSuccess))
{
    setObjectName(QStringLiteral("createOrganizationForm"));
    m_name = new CTextInput({.hint = localised(&Translations::organizationNameHelper)});
    m_name->setObjectName(QStringLiteral("organizationNameInput"));
    auto *line = new AccountErrorLine(false, 8);
    line->setObjectName(QStringLiteral("createOrganizationError"));
    setErrorLine(line);

    QList<LayoutItem> usageTypes;
    // The order here is the order of the tiles. The one equal to m_usageType starts selected,
    // which is home by the member's initialiser.
    for (UsageType type : {UsageType::home, UsageType::school, UsageType::work, UsageType::empty}) {
        auto *tile = new COptionSelectTile(UsageTypeX::title(type), usageTypeIcon(type), type == m_usageType, UsageTypeX::subtitle(type));
        tile->setObjectName(QStringLiteral("usageType_") + foundation::enumName(type));
        tile->tile()->setOnTap([this, type] { selectUsageType(type); });
        m_tiles.append({type, tile});
        usageTypes << tile << gap(Spacing::small);
    }

    // The switch starts at false to agree with m_verifyItems; from then on setVerifyItems keeps
    // the two in step.
    m_verifySwitch = new CSwitch(false, [this](bool on) { setVerifyItems(on); });
    m_verifySwitch->setObjectName(QStringLiteral("verifyItemsSwitch"));
    COptionTile::Options verify;
    verify.leading = new IconGlyph(screen_icons::sealCheck, 24, [](const CustomColorScheme &s) { return s.accent; });
    verify.trailing = m_verifySwitch;
    verify.subtitle = localised([](const Translations &t) {
        return t.verifyItemsDescription() + QStringLiteral(". ") + t.usefulForSchoolsAndWorkspaces();
    });
    // The row itself does not react to presses; the switch at its end is the control.
    verify.pressable = false;

    QWidget *content = Column{formRows({{localised([](const Translations &t) { return t.name(); }), {}, m_name}}),
                              line,
                              gap(Spacing::xLarge),
                              new CSectionTitle(localised(&Translations::setupWizardSelectUsageType), QMargins()),
                              gap(Spacing::medium),
                              Column(usageTypes),
                              gap(Spacing::large),
                              new CSectionTitle(localised(&Translations::additionalSettings), QMargins()),
                              gap(Spacing::medium),
                              new CSurface(CSurfaceType::card, new COptionTile(localised(&Translations::verifyItems), std::move(verify)))}
                           .widget();

    m_button = account_parts::mainButton(localised(&Translations::organizationCreate), [this] { submit(); });
    auto *note = TextSpanView::plain(localised(&Translations::makeSureToStayConnected),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
    note->setAlignment(Qt::AlignCenter);
    // On a page the button and its note close the form below the scrolled fields; on a sheet they
    // move to the sheet's action bar (takeActions).
    QWidget *actions = Column{m_button, note}.spacing(Spacing::medium).margins(page ? QMargins(Spacing::large, 0, Spacing::large, 0) : QMargins()).widget();
    // On the page only the fields go into the scroll area, which grows to fill the height, so the
    // actions below it stay in view however long the form is.
    if (page) {
        QScrollArea *scroll = pageScrollArea();
        setPageScrollContent(scroll, Column{content, stretch()}.margins(Spacing::large, Spacing::small, Spacing::large, Spacing::large).widget());
        Column{grow(scroll), actions}.spacing(Spacing::large).margins(0, 0, 0, Spacing::large).attachTo(this);
    } else {
        Column{content, actions}.spacing(Spacing::xLarge).attachTo(this);
        // Set in the sheet layout only, which is why takeActions() returns null on the full page.
        m_actions = actions;
    }
}

// Hands the actions to the caller, who must give them a new parent, as they have none afterwards.
// m_button still points to the button inside them, so submit() and loadingChanged() go on working
// on it after the move.
QWidget *CreateOrganizationForm::takeActions()
{
    QWidget *actions = m_actions.data();
    // Cleared before returning, so a second call finds nothing to take.
    m_actions = nullptr;
    if (actions) {
        layout()->removeWidget(actions);
        // Removing a widget from a layout does not change its parent, so that is done separately.
        // setParent also hides the widget, so it has to be shown again in its new place.
        actions->setParent(nullptr);
    }
    return actions;
}

void CreateOrganizationForm::selectUsageType(UsageType type)
{
    m_usageType = type;
    // Visits all the tiles, so choosing one also clears the previous choice.
    for (const auto &[tileType, tile] : std::as_const(m_tiles))
        tile->setSelected(tileType == type);
}

void CreateOrganizationForm::setVerifyItems(bool verify)
{
    m_verifyItems = verify;
    // Needed when the setting is changed by code rather than by a tap on the switch.
    m_verifySwitch->setValue(verify);
}

void CreateOrganizationForm::submit()
{
    // A press during a running set-up ends here, so one form does not start two at once.
    if (isLoading())
        return;
    markSubmitted();
    // A rejected name returns before the use case is read, so nothing is sent and m_created keeps
    // its value.
    if (const std::optional<OrganizationNameError> error = OrganizationValidators::validateName(m_name->text())) {
        showError(localised([error = *error](const Translations &t) { return OrganizationNameErrorX::message(error, t); }));
        return;
    }
    // Removes the message of an earlier attempt before the new one starts.
    showError(std::nullopt);
    const QString name = m_name->text().trimmed();
    // Copied now, so the success bar names the type that was sent even if another tile is chosen
    // while the request runs.
    const UsageType usageType = m_usageType;
    foundation::ProviderContainer &container = ProviderScope::of(this);
    const auto useCase = container.read(setupOrganizationProvider);
    const QPointer<CreateOrganizationForm> self(this);
    // m_created is empty on a first attempt. After an incomplete set-up it holds the organisation
    // already made, and the current name, type and verify setting are passed along with it again.
    const AuthTask<Organization> task = keepingCreated(
        useCase->call(m_verifyItems, name, SeedColorScheme::from(AppTheme::of(this)), container.read(translationsProvider), usageType, m_created),
        this, [self](const Organization &created) { self->m_created = created; });
    request(m_button, task, [self, usageType](const Organization &stored) {
        // The form may have been closed while the request ran; then there is no bar and no
        // callback.
        if (!self)
            return;
        // The organisation is complete now. Left in place, it would be passed to the next submit()
        // as one still to be finished.
        self->m_created.reset();
        // Shown before m_onSuccess, because that callback leaves the page or closes the sheet
        // while the bar still needs the form as its context.
        CFlashBarExtension::showCSuccessBar(self, UiText(stored.name), {{localised([](const Translations &t) { return t.type(); }), UsageTypeX::title(usageType)}},
                                            {}, localised(&Translations::organizationCreated));
        if (self->m_onSuccess)
            self->m_onSuccess();
    });
}

void CreateOrganizationForm::loadingChanged()
{
    // The label is chosen from isLoading() in both directions, so this one hook sets the loading
    // text and also restores the normal one.
    m_button->setLabel(isLoading() ? localised(&Translations::loading) : localised(&Translations::organizationCreate));
}

CreateOrganizationPage::CreateOrganizationPage(bool canPop, QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("createOrganizationPage"));
    // Without a route to go back to, the bar gets no leading button.
    auto *appBar = new CAppBar({.title = localised(&Translations::organizationCreate), .leading = canPop ? pageBackButton(this) : nullptr});
    const QPointer<CreateOrganizationPage> self(this);
    // The callback is stored in the form and runs after a request has finished, so it holds the
    // page weakly and does nothing once the page is gone.
    m_form = new CreateOrganizationForm(
        [self] {
            if (self)
                account_parts::popRoute(self);
        },
        true);
    setParts({appBar, grow(m_form)});
}

CreateOrganizationSheetPage::CreateOrganizationSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                         std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride))
{
}

// Two builders make the form and the action bar separately, in an order this code does not rely
// on. Both share one Joint, and each calls join() after storing its widget.
PagedSheetPage CreateOrganizationSheetPage::build(foundation::ProviderContainer &) const
{
    // The button and its note stand in the action bar, below the scrolled form; whichever of the
    // two is made second brings them together.
    struct Joint {
        // Weak pointers, so a form or bar that has been deleted counts as not there.
        QPointer<CreateOrganizationForm> form;
        QPointer<QWidget> bar;
        void join() const
        {
            // If the bar is made first, this call finds no form and returns; the form's own call
            // then completes the move. The other order works the same way.
            if (!form || !bar)
                return;
            // takeActions() gives the widget out once, so a repeated join() on the same form adds
            // nothing to the bar.
            if (QWidget *actions = form->takeActions()) {
                Column{actions}.margins(Spacing::large, Spacing::medium, Spacing::large, Spacing::medium).attachTo(bar);
                // takeActions() left the widget hidden by detaching it.
                actions->show();
            }
        }
    };
    // Shared by the two lambdas, which outlive this call of build().
    const auto joint = std::make_shared<Joint>();
    SliverModalSheetPage::Options options;
    options.id = QStringLiteral("create_organization_sheet");
    // Room for the action bar above the end of the form, so the last setting scrolls clear of it.
    options.extraBottomSpacing = 160;
    options.stickyActionBarBuilder = [joint](ViewRef &) -> QWidget * {
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("createOrganizationActionBar"));
        joint->bar = bar;
        joint->join();
        return bar;
    };
    // The close callback and the header are copied into the lambdas, so the builders do not refer
    // back to this object.
    return SliverModalSheetPage(
        std::nullopt,  // the sheet's own: the scheme's sheetBackground, following a theme switch
        [close = onClose(), joint](ViewRef &) {
            // With false the form does not scroll itself and keeps its actions available for the
            // bar.
            auto *form = new CreateOrganizationForm(close, false);
            QWidget *content = Column{form}.margins(Spacing::large, Spacing::large, Spacing::large, 0).widget();
            joint->form = form;
            joint->join();
            return QList<QWidget *>{content};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::organizationCreate)); }, options);
}

void openCreateOrganization(QWidget *context)
{
    // The sheet's own close leaves it (the page is the only one of its sheet).
    AdaptiveNavigation::navigateTo(
        context,
        [](const SheetOpening &opening, bool) -> std::unique_ptr<SheetPageI> {
            // The same close serves as onClose and as onBackOverride, so a successful creation and
            // the back button both end the sheet.
            return std::make_unique<CreateOrganizationSheetPage>(opening.colorScheme, true, opening.close, opening.close);
        },
        CreateOrganizationRoute());
}

} // namespace tovrik
