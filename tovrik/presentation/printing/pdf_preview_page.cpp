/*
 * Shows a PDF file in a viewer, or a message when it cannot be opened, under a floating cancel
 * button. The constructor builds just the bar and the button; the first showEvent calls openPages,
 * which looks up the provider container from the widget's place in the tree. Wheel and pinch
 * events on the viewer's viewport come through eventFilter and end in zoomBy. Code that needs the
 * viewer goes through pages() or view(), which are null before opening and after a failure.
 */
#include "tovrik/presentation/printing/pdf_preview_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_scrollbar.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "tovrik/presentation/printing/pdf_pages_provider.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QAbstractScrollArea>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {
constexpr int pageSpacing = 16;
constexpr int sideMargin = 16;
} // namespace

PdfPreviewPage::PdfPreviewPage(const PdfPreviewRouteArgs &args, std::function<void()> onCancel, QWidget *parent)
    : KitWidget(parent), m_args(args), m_cancel(nullptr)
{
    CAppBar::Config bar;
    bar.title = localised(&Translations::pdfPreview);
    Column{new CAppBar(bar)}.attachTo(this); // the pages or the failure follow once the file is opened

    // A child of the page but not part of the column, so placeCancelButton has to position it.
    m_cancel = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::cancelPreview), std::move(onCancel), this);
    m_cancel->setObjectName(QStringLiteral("cancelPreview"));
}

PdfPreviewPage::~PdfPreviewPage() = default;

QAbstractScrollArea *PdfPreviewPage::view() const
{
    return pages() ? m_pages->area() : nullptr;
}

void PdfPreviewPage::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // The flag is set before opening, so showing the page again neither opens the file twice nor
    // retries a failure.
    if (!std::exchange(m_opened, true))
        openPages();
}

void PdfPreviewPage::openPages()
{
    foundation::ProviderContainer *container = ProviderScope::containerOf(this);
    // Outside a provider scope the program's own viewer is used.
    const PdfPagesFactory factory = container ? container->read(pdfPagesFactoryProvider) : programPdfPages();
    m_pages = factory ? factory(pageSpacing) : nullptr;
    // open() is not reached without a viewer.
    m_failed = !m_pages || !m_pages->open(m_args.pdfFile);
    auto *column = static_cast<QBoxLayout *>(layout());
    if (m_failed) {
        m_failure = TextSpanView::plain(localised(&Translations::pdfPreviewFailed),
                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
        m_failure->setObjectName(QStringLiteral("failure"));
        column->addWidget(m_failure, 1, Qt::AlignCenter);
        m_failure->show();
    } else {
        QAbstractScrollArea *area = m_pages->area();
        new CScrollbar(area, false);
        area->viewport()->installEventFilter(this);
        column->addWidget(area, 1);
        area->show();
        // The last page scrolls clear of the floating button.
        m_pages->setMargins(QMargins(sideMargin, pageSpacing, sideMargin, m_cancel->sizeHint().height() + 2 * buttonBottomGap));
        m_paintedScheme = nullptr;
        update();
    }
    // The viewer or the message was added after the button and would otherwise lie over it.
    m_cancel->raise();
}

qreal PdfPreviewPage::zoom() const
{
    return pages() ? m_pages->zoom() : 1;
}

void PdfPreviewPage::zoomBy(qreal factor)
{
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!pages() || !(factor > 0))
        return;
    // At zoom 4 a factor of 1.5 stops at 5. A page fitted at 0.2 jumps to 0.25 on its first zoom,
    // even when zooming out.
    m_pages->setZoom(std::clamp(zoom() * factor, minZoom, maxZoom));
}

bool PdfPreviewPage::eventFilter(QObject *watched, QEvent *event)
{
    // The view is asked for only on a zoom gesture: the viewport's last events come while the
    // view is being destroyed, when it is no longer a view.
    const bool zoomGesture = event->type() == QEvent::Wheel || event->type() == QEvent::NativeGesture;
    if (zoomGesture && view() && watched == view()->viewport()) {
        if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            // Without Ctrl the event passes on and scrolls the pages. A delta of 120 gives the
            // factor 1.1, and -120 gives 1 / 1.1, so opposite notches cancel out.
            if (wheel->modifiers() & Qt::ControlModifier) {
                // One notch (120) zooms by a tenth.
                zoomBy(std::pow(1.1, wheel->angleDelta().y() / 120.0));
                return true;
            }
        } else if (event->type() == QEvent::NativeGesture) {
            auto *gesture = static_cast<QNativeGestureEvent *>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // The gesture reports a relative change: 0.05 becomes the factor 1.05. A value of
                // -1 or less gives a factor that zoomBy ignores.
                zoomBy(1 + gesture->value());
                return true;
            }
        }
    }
    return KitWidget::eventFilter(watched, event);
}

void PdfPreviewPage::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeCancelButton();
}

void PdfPreviewPage::placeCancelButton()
{
    // The width is a share of the window but the button is centred in the page: a window of 1000
    // gives 600, which starts at 100 in a page 800 wide. The bottom margin set in openPages leaves
    // the same gap above the button as below it.
    const int width = qRound(window()->width() * buttonWidthShare);
    const int height = m_cancel->sizeHint().height();
    m_cancel->setGeometry((this->width() - width) / 2, this->height() - buttonBottomGap - height, width, height);
}

void PdfPreviewPage::paintEvent(QPaintEvent *)
{
    const CustomColorScheme &s = scheme();
    // Schemes are compared by address, so the palette is set once for a scheme object, not on each
    // paint.
    if (m_paintedScheme != &s && view()) {
        // The viewer fills the room around its pages with the palette's dark role.
        m_paintedScheme = &s;
        QPalette palette = view()->palette();
        palette.setColor(QPalette::Dark, s.surfaceSubtle);
        view()->setPalette(palette);
    }
    QPainter(this).fillRect(rect(), s.background);
}

} // namespace tovrik
