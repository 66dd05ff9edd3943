/*
 * Derives a readable screen name from a route name and shows it twice, in the top bar and in the
 * message that fills the rest of the page.
 */
#include "tovrik/presentation/pages/not_built/route_not_built_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/not_built/not_built_message.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

QString RouteNotBuiltPage::screenName(const QString &routeName)
{
    QString base = routeName;
    // Only a trailing "Route" is dropped; a sheet's name without it passes through whole.
    if (base.endsWith(QLatin1String("Route")))
        base.chop(5);
    QString name;
    for (qsizetype i = 0; i < base.size(); ++i) {
        // A space goes before each capital but the first letter, so "ScanQRRoute" becomes "Scan Q
        // R".
        if (i > 0 && base.at(i).isUpper())
            name += u' ';
        name += base.at(i);
    }
    return name;
}

RouteNotBuiltPage::RouteNotBuiltPage(const QString &routeName, bool canPop, QWidget *parent) : PageScaffold(parent)
{
    const QString screen = screenName(routeName);
    column()->addWidget(new CAppBar({.title = UiText(screen), .leading = canPop ? pageBackButton(this) : nullptr}));

    column()->addWidget(notBuiltMessage(screen), 1);
}

} // namespace tovrik
