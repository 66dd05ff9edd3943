/*
 * Builds the sidebar's and the top bar's organisation selectors and the view shown when none is
 * selected. Both selectors work alike: a ConsumerView watches the sync state, the active
 * organisation and the upload failures, has them reduced to one SelectorFace, and makes the widget
 * for its look. A tap goes through selectorTapFrom to runSelectorTap, which acts on a provider or
 * opens the login or the organisation choice. The widgets hold no organisation state of their own,
 * so a change of the watched values shows up through a new build.
 */
#include "tovrik/presentation/components/organizations/organization_selectors.h"

#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/services/sync_state_n.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/presentation/assets/assets.h"
#include "tovrik/presentation/components/organizations/organization_selector_faces.h"
#include "tovrik/presentation/components/selector_button.h"
#include "tovrik/presentation/components/tinted_animation.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_organization_sheet_action.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/account/login_openers.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/tappable_widget.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "tovrik_ui/utils/window_resize_follower.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {


// The face has no icon, so it is derived from the warning and the tap. The warning must come
// first: faces with failing uploads also carry chooseOrganization and would otherwise get the
// buildings icon.
IconData selectorIconFor(const SelectorFace &face)
{
    if (face.warning)
        return CIcons::warning;
    const SelectorTap tap = face.tap;
    switch (tap) {
    case SelectorTap::signIn: return screen_icons::cloudSlash;
    case SelectorTap::retrySync:
    case SelectorTap::reloadOrganization:
    case SelectorTap::none: return screen_icons::arrowsClockwise;
    case SelectorTap::chooseOrganization: break;
    }
    return screen_icons::buildings;
}

// Gives an empty function for a face without a tap. Otherwise the handler holds the context by
// guarded pointer and does nothing once that widget is gone.
std::function<void()> selectorTapFrom(QWidget *context, SelectorTap tap)
{
    if (tap == SelectorTap::none)
        return {};
    const QPointer<QWidget> view(context);
    return [view, tap] {
        if (view)
            runSelectorTap(view, tap);
    };
}

// The equal stretches on both sides keep the spinner centred at its own size, however wide the
// selector is.
QWidget *selectorSpinnerBox(ProgressSpinner *spinner)
{
    spinner->setObjectName(QStringLiteral("selectorSpinner"));
    return Row{stretch(), spinner, stretch()}.widget();
}

// The top bar's face of the active organisation: its icon, 8 apart from its name in small
// secondary text, the whole row opening the organisation choice. When the organisation's changes
// are not being sent, the icon is a warning in its colour and `warning` says why to assistive
// technology (the row has no room for it).
class SelectorOrganizationRow : public TappableWidget {
public:
    SelectorOrganizationRow(const UiText &name, const std::optional<UiText> &warning, std::function<void()> onTap) : m_warning(warning)
    {
        setObjectName(QStringLiteral("selectorOrganizationRow"));
        auto *icon = warning ? new IconGlyph(CIcons::warning, 20, [](const CustomColorScheme &s) { return s.warning; })
                             : new IconGlyph(screen_icons::buildings, 20, [](const CustomColorScheme &s) { return s.textSecondary; });
        icon->setObjectName(warning ? QStringLiteral("selectorUploadsFailing") : QStringLiteral("selectorOrganizationIcon"));
        m_name = TextSpanView::plain(name, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
        m_name->setObjectName(QStringLiteral("selectorOrganizationName"));
        // The icon keeps its size and the name gets the rest of the row, so a narrow selector
        // shortens the room for the name, not the icon.
        Row{icon, grow(m_name)}.spacing(Spacing::small).margins(4, 6, 4, 6).attachTo(this);
        setOnTap(std::move(onTap));
    }

protected:
    // Joins name and reason into one text: the name "North" with the reason "Offline" reads as
    // "North. Offline". Without a warning it is the name alone.
    QString accessibleText() const override
    {
        return m_warning ? m_name->plainText() + QStringLiteral(". ") + textOf(*m_warning) : m_name->plainText();
    }

private:
    TextSpanView *m_name;
    std::optional<UiText> m_warning;
};

} // namespace

// Needs a live context, as it is used unchecked here; selectorTapFrom tests its guarded pointer
// before calling. For the two retries the context must also lie in a provider scope.
void runSelectorTap(QWidget *context, SelectorTap tap)
{
    switch (tap) {
    case SelectorTap::none:
        return;
    case SelectorTap::retrySync:
        ProviderScope::of(context).notifier(syncStateNProvider).triggerManualSync();
        return;
    // Drops the provider's present result, the failed one included, so that the organisation is
    // loaded afresh.
    case SelectorTap::reloadOrganization:
        ProviderScope::of(context).invalidate(activeOrganizationProvider);
        return;
    case SelectorTap::signIn:
        openLogin(context);
        return;
    case SelectorTap::chooseOrganization:
        SelectOrganizationSheetAction(context).show();
        return;
    }
}

SidebarOrganizationSelector::SidebarOrganizationSelector(bool collapsed, QWidget *parent) : QWidget(parent), m_collapsed(collapsed)
{
    setObjectName(QStringLiteral("sidebarOrganizationSelector"));
    // The function reads m_collapsed when it runs, so a button built after setCollapsed starts in
    // the right form.
    Column{new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const SelectorFace face = sidebarSelectorFace(ref.watch(syncStateNProvider), ref.watch(activeOrganizationProvider),
                                                      ref.watch(uploadFailuresProvider).valueOrNull().value_or(UploadFailures{}));
        if (face.look == SelectorFace::Look::spinner || face.look == SelectorFace::Look::organizationSpinner)
            return selectorSpinnerBox(new ProgressSpinner(20));
        auto *button = new SelectorButton(selectorIconFor(face), face.title, face.subtitle, selectorTapFrom(this, face.tap), m_collapsed);
        button->setWarning(face.warning);
        return button;
    })}.attachTo(this);
}

// Switches the present button in place instead of rebuilding the view. While a spinner is shown no
// button is found; the stored flag then takes effect when the next one is built.
void SidebarOrganizationSelector::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    for (SelectorButton *button : findChildren<SelectorButton *>())
        button->setCollapsed(collapsed);
}

OrganizationSelector::OrganizationSelector(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("organizationSelector"));
    Column{new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const SelectorFace face = topBarSelectorFace(ref.watch(syncStateNProvider), ref.watch(activeOrganizationProvider),
                                                     ref.watch(uploadFailuresProvider).valueOrNull().value_or(UploadFailures{}));
        // The two spinners differ in size only: medium while the sync state loads, large while the
        // organisation does. The failure look leaves the switch for the code below it, which also
        // gives the function a return on every path.
        switch (face.look) {
        case SelectorFace::Look::spinner:
            return selectorSpinnerBox(new CLoadingIndicator(CLoadingIndicatorSize::medium));
        case SelectorFace::Look::organizationSpinner:
            return selectorSpinnerBox(new CLoadingIndicator(CLoadingIndicatorSize::large));
        case SelectorFace::Look::button: {
            auto *button = new CSmallOutlinedButton(face.title, selectorTapFrom(this, face.tap));
            button->setObjectName(QStringLiteral("selectorButton"));
            return button;
        }
        case SelectorFace::Look::organization:
            // The subtitle is handed over only with a warning, because the row takes the mere
            // presence of a text as the sign to show its warning icon.
            return new SelectorOrganizationRow(face.title, face.warning ? std::optional(face.subtitle) : std::nullopt,
                                               selectorTapFrom(this, face.tap));
        case SelectorFace::Look::failureText:
            break;
        }
        auto *failure = TextSpanView::plain(face.title, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
        failure->setObjectName(QStringLiteral("selectorFailure"));
        return failure;
    })}.attachTo(this);
    // The limit follows the window's width, not the selector's own, which the limit itself
    // influences. A window of 500 allows 128.
    new WindowResizeFollower(this, [this] { setMaximumWidth(organizationSelectorMaxWidth(window()->width())); });
}

NoOrganizationWarning::NoOrganizationWarning(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("noOrganizationWarning"));
    // The tint is given as a function of the scheme, not as a fixed colour, so it can be worked
    // out again for another scheme.
    auto *animation = new TintedAnimation(Assets::lottie::emptyStateAnimation, 192, [](const CustomColorScheme &s) { return s.accentGray; });
    animation->setObjectName(QStringLiteral("noOrganizationAnimation"));
    auto *title = TextSpanView::plain(localised(&Translations::noOrganizationSelected),
                                      [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
    title->setAlignment(Qt::AlignCenter);
    auto *line = TextSpanView::plain(localised(&Translations::selectOrganizationToViewItems),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true);
    line->setAlignment(Qt::AlignCenter);
    // The button's handler checks this guarded pointer, so a tap handled after the view is gone
    // opens nothing.
    const QPointer<NoOrganizationWarning> self(this);
    auto *button = new CButton(CButtonType::primary, CButtonSize::medium, localised(&Translations::selectOrganization), [self] {
        if (self)
            SelectOrganizationSheetAction(self).show();
    });
    button->setObjectName(QStringLiteral("selectOrganizationButton"));
    // The stretches at both ends centre the content vertically. The animation and the button are
    // aligned to keep their own width, while the two texts span the column and centre their lines
    // themselves.
    Column{stretch(), aligned(animation, Qt::AlignHCenter), gap(Spacing::small), title, line, gap(Spacing::large), aligned(button, Qt::AlignHCenter),
           stretch()}
        .spacing(Spacing::small)
        .margins(Spacing::xLarge)
        .attachTo(this);
}

} // namespace tovrik
