#include "tovrik/presentation/pages/logging/logging_page.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/logging/log_viewer.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QVBoxLayout>

namespace tovrik {

LoggingPage::LoggingPage(bool canPop, QWidget *parent) : PageScaffold(parent)
{
    setParts({new tovrik_ui::CAppBar({.title = localised(&Translations::logs), .leading = canPop ? pageBackButton(this) : nullptr})});
}

// The viewer binds to the logger of the tree the page is shown in.
void LoggingPage::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    if (m_viewer)
        return;
    m_viewer = new LogViewer(tovrik_ui::ProviderScope::of(this).read(loggerProvider));
    column()->addWidget(m_viewer, 1); // it needs the logger of the tree the page is shown in
}

} // namespace tovrik
