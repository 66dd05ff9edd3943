#include "tovrik/presentation/pages/bulk_insert/bulk_insert_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_body.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"

#include <QVBoxLayout>

namespace tovrik {

BulkInsertPage::BulkInsertPage(QWidget *parent) : PageScaffold(parent)
{
    column()->addWidget(new tovrik_ui::CAppBar(
        {.title = localised([](const Translations &t) { return t.bulkInsert().title(); }), .leading = pageBackButton(this)}));
    auto *inset = new QVBoxLayout;
    inset->setContentsMargins(16, 24, 16, 24);
    m_body = new BulkInsertBody;
    inset->addWidget(m_body);
    column()->addLayout(inset, 1);
}

} // namespace tovrik
