/*
 * Builds the sheet page of a named screen that has no content yet, and offers three ways to show
 * it. open() and openFromSheet() leave the choice between sheet and route to AdaptiveNavigation
 * and give it a page builder together with the route. pushOnto() needs no route: it builds the
 * page at once and pushes it onto the sheet around the given widget.
 */
#include "tovrik/presentation/pages/not_built/route_not_built_sheet_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/not_built/route_not_built_page.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

RouteNotBuiltSheetPage::RouteNotBuiltSheetPage(QString routeName, const CustomColorScheme &colorScheme, bool canBack,
                                               std::function<void()> onClose, std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_routeName(std::move(routeName))
{
}

PagedSheetPage RouteNotBuiltSheetPage::build(foundation::ProviderContainer &) const
{
    const QString screen = RouteNotBuiltPage::screenName(m_routeName);
    EasySliverSheetPage::Options options;
    // The id is made from the raw route name, so pages of different routes have different ids even
    // where their readable names are the same.
    options.id = QStringLiteral("not_built_") + m_routeName;
    options.backgroundColor = colorScheme().sheetBackground;
    // The builders hold copies of the name and the header, since pushOnto() builds from a
    // temporary page object that ends with its statement.
    return EasySliverSheetPage(
        [screen](ViewRef &) {
            auto *body = new QWidget;
            auto *rows = new QVBoxLayout(body);
            // No margins or stretches of its own, unlike notBuiltMessage(), so the lines start at
            // the top left of the space the sheet gives them.
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(12);
            auto *title = TextSpanView::plain(localised([screen](const Translations &t) { return t.screenNotBuiltYet(screen); }),
                                              [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
            title->setObjectName(QStringLiteral("notBuiltTitle"));
            rows->addWidget(title);
            rows->addWidget(TextSpanView::plain(localised(&Translations::screenNotBuiltYetHint),
                                                [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true));
            return QList<QWidget *>{body};
        },
        [header = header(), screen](ViewRef &) { return header.build(UiText(screen)); }, options);
}

AdaptiveNavigation::PageBuilder RouteNotBuiltSheetPage::builderFor(const AppRoute &route)
{
    // Only the name is kept, by value: the route is a reference that may have ended by the time
    // the builder is called.
    return [name = route.name()](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
        return std::make_unique<RouteNotBuiltSheetPage>(name, opening.colorScheme, canBack, opening.close);
    };
}

void RouteNotBuiltSheetPage::open(QWidget *context, const AppRoute &route)
{
    AdaptiveNavigation::navigateTo(context, builderFor(route), route);
}

void RouteNotBuiltSheetPage::pushOnto(QWidget *context, const QString &screenName, const std::function<void()> &close)
{
    // A widget that is in no sheet gives null here, and the call then does nothing.
    PagedModalSheet *sheet = PagedModalSheet::of(context);
    if (!sheet)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(context);
    // The page gets a back button because it lies on top of another one. The colours are those of
    // the calling widget's theme at this moment.
    sheet->pushPage(RouteNotBuiltSheetPage(screenName, AppTheme::of(context), true, close).build(container));
}

void RouteNotBuiltSheetPage::openFromSheet(QWidget *context, const AppRoute &route, const std::function<void()> &close)
{
    // The close action goes along for the narrow case, where the sheet has to close before the
    // route follows.
    AdaptiveNavigation::navigateToFromSheet(context, builderFor(route), route, close);
}

} // namespace tovrik
