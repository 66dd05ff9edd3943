/*
 * Presents the bulk-insert wizard as a modal sheet page and keeps its body as high as the sheet's
 * view allows. openBulkInsert() gives the navigation both a way to make this page and the route
 * for narrow windows. build() puts the wizard's body in a ViewportFillBox, which finds the scroll
 * view around it in follow() and sets its own height in fit(). follow() has to run first, because
 * fit() measures against the viewport it found.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_sheet_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_body.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QEvent>

#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

BulkInsertSheetPage::BulkInsertSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                         std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride))
{
}

PagedSheetPage BulkInsertSheetPage::build(foundation::ProviderContainer &) const
{
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.enableDrag = false;
    options.forceMaxHeight = true;
    options.extraBottomSpacing = 0;
    // Both builders capture copies of the close callback and the header, so neither refers back to
    // this page object when it runs.
    return SliverModalSheetPage(
        std::nullopt, // the shown scheme's sheet background, also after a theme switch
        [onClose = onClose()](ViewRef &) -> QList<QWidget *> {
            auto *body = new BulkInsertBody(onClose);
            auto *box = new ViewportFillBox(body, fallbackBodyHeight);
            box->setObjectName(QStringLiteral("bulkInsertBox"));
            return {box};
        },
        [header = header()](ViewRef &) { return header.build(localised([](const Translations &t) { return t.bulkInsert().title(); })); },
        options);
}

void openBulkInsert(QWidget *context)
{
    AdaptiveNavigation::navigateTo(
        context,
        [](const SheetOpening &opening, bool) { return std::make_unique<BulkInsertSheetPage>(opening.colorScheme, false, opening.close); },
        BulkInsertRoute());
}

ViewportFillBox::ViewportFillBox(QWidget *child, int fallback, QWidget *parent) : QWidget(parent), m_fallback(fallback)
{
    Column{child}.margins(16).attachTo(this);
    setFixedHeight(fallback);
}

// A viewport 900 high with 120 above the box gives 780. With only 100 the rest would be -20, so
// the fallback is used, as it is for a height that is not finite. Fractions are cut off.
int ViewportFillBox::heightFor(double viewportHeight, double extentBefore, int fallback)
{
    const double left = viewportHeight - extentBefore;
    return std::isfinite(left) && left > 0 ? int(left) : fallback;
}

bool ViewportFillBox::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        follow();
        fit();
    } else if (event->type() == QEvent::Move) {
        // The box moves when content above it changes height, which alters the space left below.
        fit();
    }
    return QWidget::event(event);
}

bool ViewportFillBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fit();
    // The resize is only observed; returning false lets the viewport handle it too.
    return false;
}

void ViewportFillBox::follow()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<SegmentScrollView *>(w)) {
            // The filter moves only when the viewport is a different one, so that the old viewport
            // stops reporting its resizes here.
            if (m_viewport != view->viewport()) {
                if (m_viewport)
                    m_viewport->removeEventFilter(this);
                m_viewport = view->viewport();
                m_viewport->installEventFilter(this);
            }
            return;
        }
    }
}

void ViewportFillBox::fit()
{
    if (!m_viewport) {
        setFixedHeight(m_fallback);
        return;
    }
    // What lies above the box in the scrolled content, whatever the scroll position.
    auto *view = qobject_cast<SegmentScrollView *>(m_viewport->parentWidget());
    const QWidget *content = view ? view->content() : nullptr;
    const int before = content ? mapTo(content, QPoint(0, 0)).y() : 0;
    const int height = heightFor(m_viewport->height(), before, m_fallback);
    // Skips a needless layout pass. The maximum is compared too, because the height may already
    // match without being fixed.
    if (height != this->height() || maximumHeight() != height)
        setFixedHeight(height);
}

} // namespace tovrik
