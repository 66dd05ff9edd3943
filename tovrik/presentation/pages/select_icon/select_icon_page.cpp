/*
 * Puts an app bar over the icon catalogue and sends each tapped icon straight back into the
 * catalogue body as its selected one.
 */
#include "tovrik/presentation/pages/select_icon/select_icon_page.h"

#include "tovrik/presentation/components/icon_picker/icons_data.h"
#include "tovrik/presentation/components/icon_picker/select_icon_page_body.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QBoxLayout>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

SelectIconPage::SelectIconPage(bool canPop, QWidget *parent) : PageScaffold(parent)
{
    auto *appBar = new CAppBar({.title = localised(&Translations::selectIcon), .leading = canPop ? pageBackButton(this) : nullptr});
    // The catalogue needs at least one category, and the first category at least one icon, because
    // the initial selection is taken with first().
    const QList<SelectionIconCategory> catalogue = iconsData();
    // The callback has to be passed in before the body exists, so it holds a shared cell that is
    // filled right after construction; an empty cell makes a tap do nothing.
    auto body = std::make_shared<QPointer<SelectIconPageBody>>();
    m_body = new SelectIconPageBody(catalogue, catalogue.first().icons.first(), CSurfaceType::input, [body](const IconData &icon) {
        if (*body)
            (*body)->setSelectedIcon(icon);
    });
    *body = m_body;
    m_body->setObjectName(QStringLiteral("iconCatalogue"));
    // The list and the rail stand 16 from the page's edges, like the sheet's.
    setParts({appBar, grow(Column{m_body}.margins(Spacing::large, 0, Spacing::large, Spacing::large))});
}

} // namespace tovrik
