/*
 * Shows the navigation column of the desktop layout: the organization selector on top, then a list
 * of entries that depends on the session and the organization. The list is built by a
 * ConsumerView, which runs buildEntries() with a ViewRef to watch both conditions. Collapsing
 * takes another path: setCollapsed() changes the existing selector and entries in place and moves
 * the fixed width to its target, at once or animated. m_collapsed links the two paths, as a later
 * build reads it to create entries in the current state.
 */
#include "tovrik/presentation/components/layout/desktop_sidebar.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/printing/sheet/print_items_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_labels_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/multi_item_edit_sheet_action.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/account/login_openers.h"
#include "tovrik/presentation/components/organizations/organization_selectors.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"
#include "tovrik/presentation/pages/organization/organizations_page.h"
#include "tovrik/presentation/pages/settings/settings_sheet_page.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/utils/logout_action.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_sheet_page.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/navigation/c_nav_item.h"
#include "tovrik_ui/components/navigation/nav_tooltip.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QLayout>
#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The collapsed flag is only the state at creation; later changes reach the item through
// setCollapsed(). An empty onTap is accepted, as the "more" entry shows, where the surrounding
// menu carries the actions.
CNavItem *entry(const char *name, UiText label, IconData icon, CAccentColor accent, bool collapsed, std::function<void()> onTap,
                bool selected = false)
{
    auto *item = new CNavItem({.label = std::move(label),
                               .icon = icon,
                               .accentColor = accent,
                               .onTap = std::move(onTap),
                               .selected = selected,
                               .collapsed = collapsed});
    item->setObjectName(QLatin1String(name));
    return item;
}

} // namespace

DesktopSidebar::DesktopSidebar(bool collapsed, QWidget *parent)
    : KitWidget(parent), m_collapsed(collapsed), m_fromWidth(targetWidth()), m_resize(resizeMs, curves::easeOutCubic, this)
{
    setObjectName(QStringLiteral("desktopSidebar"));
    setFixedWidth(targetWidth());
    m_selectorSlot = Column{m_selector = new SidebarOrganizationSelector(collapsed)}.widget();
    m_selectorSlot->setObjectName(QStringLiteral("organizationSelectorSlot"));
    m_entries = new ConsumerView([this](ViewRef &ref) { return buildEntries(ref); });
    m_entries->setObjectName(QStringLiteral("sidebarEntries"));
    // The right margin of 1 keeps the content off the divider line that paintEvent() draws in the
    // last pixel column.
    Column{m_selectorSlot, new CDivider, grow(m_entries)}.margins(0, 0, 1, 0).attachTo(this);
    // Has to follow the creation of the slot and the entries view, because it sets the margins of
    // both.
    applyPaddings();

    connect(&m_resize, &TimedAnimation::valueChanged, this, [this](qreal t) {
        // Interpolates from the width at the start of the change to the target: from 200 to 80, t
        // = 0.25 gives 200 - 120 * 0.25 = 170. targetWidth() is read on every step, so the last
        // step at t = 1 lands on the current target.
        setFixedWidth(qRound(m_fromWidth + (targetWidth() - m_fromWidth) * t));
    });
}

QSize DesktopSidebar::sizeHint() const
{
    // Reports the current width, so the hint agrees with the fixed width while the sidebar is
    // being resized.
    return {width(), 400};
}

// Sets the margins for the state in m_collapsed, with smaller ones at the sides when collapsed.
// They change in one step, also when the width is animated.
void DesktopSidebar::applyPaddings()
{
    const int selector = m_collapsed ? Spacing::medium : Spacing::large;
    m_selectorSlot->layout()->setContentsMargins(selector, selector, selector, selector);
    const int horizontal = m_collapsed ? Spacing::small : Spacing::medium;
    m_entries->setContentsMargins(horizontal, Spacing::large, horizontal, Spacing::large);
}

// Switches between the narrow and the wide form; a call with the present state does nothing.
// DesktopScaffold passes animate = false on its first layout, so the sidebar, created collapsed
// there, takes its proper width without a visible slide.
void DesktopSidebar::setCollapsed(bool collapsed, bool animate)
{
    if (collapsed == m_collapsed)
        return;
    // Updated before the calls below, since applyPaddings() reads it.
    m_collapsed = collapsed;
    // Starts from the actual width and not from the old target, so a change in the middle of an
    // animation continues without a jump.
    m_fromWidth = width();
    applyPaddings();
    m_selector->setCollapsed(collapsed);
    // findChildren() searches the whole subtree, so entries nested inside other widgets are found
    // too, and the list need not be rebuilt.
    for (CNavItem *item : m_entries->findChildren<CNavItem *>())
        item->setCollapsed(collapsed, animate);
    if (animate) {
        m_resize.start();
    } else {
        // A running animation has to end first, or its next step would overwrite the width set
        // here.
        m_resize.stop();
        setFixedWidth(targetWidth());
    }
}

// Returns a new box with the entries for the watched state. Sections are added in display order,
// and the label, icon and action of an entry are fixed for the life of the box.
QWidget *DesktopSidebar::buildEntries(ViewRef &ref)
{
    // The selector reduces the settings to whether a session exists, so other settings do not
    // matter to this list.
    const bool signedIn = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.session.has_value(); }));
    const bool validOrganization = ref.watch(hasValidOrganizationProvider);
    const bool collapsed = m_collapsed;

    auto *box = new QWidget;
    // The entries open their sheets from the box (it lives as long as these entries).
    QWidget *context = box;

    // The items entry is marked selected and its tap does nothing; settings is offered whether or
    // not anyone is signed in.
    QList<LayoutItem> entries{
        entry("items", localised(&Translations::items), screen_icons::list, CAccentColor::primary, collapsed, [] {}, true),
        entry("settings", localised(&Translations::settings), screen_icons::gear, CAccentColor::purple, collapsed,
              [context] {
                  // Hands over both a sheet factory and a route, leaving the choice of
                  // presentation to AdaptiveNavigation.
                  AdaptiveNavigation::navigateTo(
                      context,
                      [](const SheetOpening &opening, bool) -> std::unique_ptr<SheetPageI> {
                          return std::make_unique<SettingsSheetPage>(opening.colorScheme, false, opening.close);
                      },
                      SettingsRoute());
              }),
        gap(Spacing::small),
        new CDivider,
        gap(Spacing::small)};
    // These entries work on the data of an organization, so without a valid one they are left out,
    // not disabled.
    if (validOrganization) {
        entries << entry("editLabels", localised(&Translations::editingLocationsTypesAndTags), CIcons::tag, CAccentColor::red, collapsed,
                         [context] { EditLabelsSheetAction(context).show(); })
                << entry("printing", localised(&Translations::printing), screen_icons::printer, CAccentColor::green, collapsed,
                         [context] { PrintItemsSheetAction(context).show(); });
        // The entry serves as the button of the menu and gets an empty onTap; the actions belong
        // to the menu items.
        auto *more = new CContextMenu(
            {{localised(&Translations::multiItemEditing), [context] { MultiItemEditSheetAction(context).show(); }, screen_icons::listChecks},
             {localised(&Translations::organizationHistory), [context] { OrganizationHistorySheetAction(context).show(); },
              screen_icons::clockCounterClockwise},
             {localised([](const Translations &t) { return t.bulkInsert().title(); }), [context] { openBulkInsert(context); }, screen_icons::fileArrowUp}},
            entry("more", localised(&Translations::more), screen_icons::dotsThreeCircle, CAccentColor::gray, collapsed, {}));
        more->setObjectName(QStringLiteral("moreMenu"));
        // The tour's "More Options" step describes this menu (statistics, history, labels).
        entries << new ThemedShowcase(ShowcaseKeys::moreMenu(), localised(&Translations::tourMoreMenuTitle),
                                      localised(&Translations::tourMoreMenuDescription), more);
    }
    // Takes up the free height, which pushes the account entries to the bottom.
    entries << stretch(1);
    // Signed in, the list ends with organizations and logout; otherwise login stands in their
    // place.
    if (signedIn) {
        entries << entry("organizations", localised(&Translations::organizations), screen_icons::building, CAccentColor::orange, collapsed,
                         [context] { openOrganizations(context); })
                << entry("logout", localised(&Translations::logout), screen_icons::signOut, CAccentColor::primary, collapsed,
                         [context] { runLogout(context); });
    } else {
        entries << entry("login", localised(&Translations::login), screen_icons::signIn, CAccentColor::primary, collapsed,
                         [context] { openLogin(context); });
    }
    Column(entries).attachTo(box);
    return box;
}

void DesktopSidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CustomColorScheme &s = scheme();
    painter.fillRect(rect(), s.surfaceElevated);
    // Drawn after the background, which covers the full rectangle and would hide the line if it
    // came second.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), s.divider);
}

} // namespace tovrik
