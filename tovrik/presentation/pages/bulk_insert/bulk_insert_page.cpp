/*
 * Stacks the top bar over the wizard, which gets the remaining height inside page margins.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_body.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

BulkInsertPage::BulkInsertPage(QWidget *parent) : PageScaffold(parent)
{
    auto *appBar = new tovrik_ui::CAppBar({.title = localised([](const Translations &t) { return t.bulkInsert().title(); }), .leading = pageBackButton(this)});
    // No cancel action is passed, so leaving the wizard from this page pops the top route.
    m_body = new BulkInsertBody;
    setParts({appBar, tovrik_ui::grow(tovrik_ui::Column{m_body}.margins(tovrik_ui::Spacing::large, tovrik_ui::Spacing::xLarge, tovrik_ui::Spacing::large, tovrik_ui::Spacing::xLarge))});
}

} // namespace tovrik
