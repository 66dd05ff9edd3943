/*
 * Shows the bar on narrow windows and an empty widget on desktop ones. The content is built inside
 * a ConsumerView, which notes in m_builtForDesktop the width class it was built for. Two things
 * lead to a new build: a change of the watched organisation state, and followWindowWidth finding
 * that the window no longer matches the noted class.
 */
#include "tovrik/presentation/components/navigation/bottom_navigation.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/printing/sheet/print_items_sheet_action.h"

#include "tovrik/presentation/dialogs/sheets/actions/show_extra_navigation_options_sheet_action.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/window_resize_follower.h"


namespace tovrik {

using namespace tovrik_ui;

namespace {

CBottomNavbarItem *navbarItem(const char *name, IconData icon, bool selected, bool disabled, std::function<void()> onTap)
{
    auto *item = new CBottomNavbarItem({.icon = icon,
                                        .selectedIcon = icon.inStyle(CIconStyle::fill),
                                        .selected = selected,
                                        .disabled = disabled,
                                        .onTap = std::move(onTap)});
    item->setObjectName(QLatin1String(name));
    return item;
}

QWidget *buildBar(ViewRef &ref, bool desktop)
{
    // A widget of size 0 stands in for the bar, so the view still has content but takes no space.
    // Returning here also means that a desktop build does not watch the organisation.
    if (desktop) {
        auto *none = new QWidget;
        none->setFixedSize(0, 0);
        return none;
    }
    const bool validOrganization = ref.watch(hasValidOrganizationProvider);
    QWidget *view = ref.view();
    // The item keeps its handler while disabled, so the tap can explain what is missing. The flag
    // is captured by value: when the watched state changes, the bar is built again with a fresh
    // handler.
    auto *printing = navbarItem("printing", screen_icons::printer, false, !validOrganization, [view, validOrganization] {
        if (validOrganization) {
            PrintItemsSheetAction(view).show();
            return;
        }
        CFlashBarExtension::showNoOrganizationWarning(view, localised(&Translations::pleaseSelectOrganizationFirst),
                                                      localised(&Translations::organizationRequired));
    });
    auto *more = navbarItem("more", screen_icons::dotsThreeVertical, false, false, [view] { ShowExtraNavigationOptionsSheetAction(view).show(); });
    // The items entry stands for the screen the bar belongs to, so it is fixed as selected and its
    // tap does nothing.
    auto *bar = new CBottomNavbar({navbarItem("items", screen_icons::listBullets, true, false, [] {}), printing, more});
    bar->setObjectName(QStringLiteral("bottomNavbar"));
    return bar;
}

} // namespace

BottomNavigation::BottomNavigation(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bottomNavigation"));
    m_bar = new ConsumerView([this](ViewRef &ref) {
        // Noted at build time, from the same answer that buildBar gets, so the later comparison is
        // with what is really on display.
        m_builtForDesktop = ScreenSizeUtils::isDesktop(this);
        return buildBar(ref, m_builtForDesktop);
    });
    Column{m_bar}.attachTo(this);
    new tovrik_ui::WindowResizeFollower(this, [this] { followWindowWidth(); });
}

// The bar may have been built (measured) while hidden in a window of another width.
void BottomNavigation::followWindowWidth()
{
    // Resizes within one width class end here; only crossing the desktop limit, in either
    // direction, costs a rebuild.
    if (ScreenSizeUtils::isDesktop(this) != m_builtForDesktop)
        m_bar->rebuild();
}

} // namespace tovrik
