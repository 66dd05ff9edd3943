/*
 * Makes an arrow button that, when pressed, finds the router through the page's provider scope and
 * pops a route.
 */
#include "tovrik/presentation/pages/page_back_button.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik {

tovrik_ui::CIconButton *pageBackButton(QWidget *page)
{
    // The container is looked up at the press: a page may make this button in its constructor,
    // before it stands in a tree.
    auto *button = new tovrik_ui::CIconButton(screen_icons::arrowLeft, [page = QPointer<QWidget>(page)] {
        if (!page)
            return;
        if (auto *container = tovrik_ui::ProviderScope::containerOf(page))
            container->read(routerProvider)->pop();
    });
    button->setObjectName(QStringLiteral("back"));
    return button;
}

} // namespace tovrik
