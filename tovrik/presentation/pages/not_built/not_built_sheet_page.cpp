/*
 * Turns a destination's name into a sheet page whose header and body both show the readable form
 * of that name.
 */
#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"

#include "tovrik/presentation/pages/not_built/not_built_message.h"
#include "tovrik/presentation/pages/not_built/route_not_built_page.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"

namespace tovrik {

using namespace tovrik_ui;

NotBuiltSheetPage::NotBuiltSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                     QString destination)
    : SheetPageI(colorScheme, canBack, std::move(onClose)), m_destination(std::move(destination))
{
}

PagedSheetPage NotBuiltSheetPage::build(foundation::ProviderContainer &) const
{
    const QString screen = RouteNotBuiltPage::screenName(m_destination);
    EasySliverSheetPage::Options options;
    // The id keeps the raw name: "SignupRoute" gives "not_built_SignupRoute", while the header
    // shows "Signup".
    options.id = QStringLiteral("not_built_") + m_destination;
    // Both builders capture copies and not this object, because callers such as
    // NotBuiltSheetAction build from a temporary that is gone when the builders run.
    return EasySliverSheetPage([screen](ViewRef &) { return QList<QWidget *>{notBuiltMessage(screen)}; },
                               [header = header(), screen](ViewRef &) { return header.build(UiText(screen)); }, options);
}

} // namespace tovrik
