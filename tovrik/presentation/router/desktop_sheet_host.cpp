#include "tovrik/presentation/router/desktop_sheet_host.h"

#include "foundation/on_settled.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QTimer>

namespace tovrik {

using namespace tovrik_ui;

DesktopSheetHost::DesktopSheetHost(PageBuilder page, BackgroundBuilder background, QWidget *parent)
    : QWidget(parent), m_page(std::move(page)), m_background(std::move(background))
{
    setObjectName(QStringLiteral("desktopSheetHost"));
}

void DesktopSheetHost::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The background is made with the host in its tree (its theme and container), when the host
    // is first shown.
    if (!m_backgroundBuilt) {
        m_backgroundBuilt = true;
        Column{m_background ? m_background(this) : nullptr}.attachTo(this);
    }
    // After the first frame, while the host is still there.
    if (!m_sheetShown)
        QTimer::singleShot(0, this, [this] { showSheet(); });
}

void DesktopSheetHost::showSheet()
{
    if (m_sheetShown || !isVisible())
        return;
    m_sheetShown = true;
    foundation::ProviderContainer &container = ProviderScope::of(this);
    const QPointer<DesktopSheetHost> self(this);
    const auto close = [self] {
        if (self)
            self->close();
    };
    const std::shared_ptr<SheetPageI> page = m_page(this, container, close);
    const SheetFrameOptions options{.enableDrag = std::nullopt, .dismissesKeyboard = false, .onBarrierTap = close};
    PagedModalSheet *shown = SheetFrame::open(this, options, [page, &container](const SheetOpening &) { return page->build(container); }).sheet;
    m_sheet = shown;
    foundation::onSettled(shown->closed(), this, [this] {
        m_sheet = nullptr; // closed: the next close leaves the route
        this->close();
    });
}

PagedModalSheet *DesktopSheetHost::sheet() const
{
    return qobject_cast<PagedModalSheet *>(m_sheet.data());
}

void DesktopSheetHost::close()
{
    if (PagedModalSheet *open = sheet()) {
        open->dismiss(); // its closing comes back here
        return;
    }
    if (const std::shared_ptr<AppRouter> router = ProviderScope::of(this).read(routerProvider))
        router->pop();
}

} // namespace tovrik
