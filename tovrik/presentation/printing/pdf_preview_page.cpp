#include "tovrik/presentation/printing/pdf_preview_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_scrollbar.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QNativeGestureEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScrollBar>
#include <QVBoxLayout>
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
    : KitWidget(parent), m_args(args), m_document(new QPdfDocument(this)), m_view(new QPdfView), m_cancel(nullptr)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CAppBar::Config bar;
    bar.title = localised(&Translations::pdfPreview);
    column->addWidget(new CAppBar(bar));

    m_failed = m_document->load(args.pdfFile) != QPdfDocument::Error::None || m_document->pageCount() == 0;
    if (m_failed) {
        m_failure = TextSpanView::plain(localised(&Translations::pdfPreviewFailed),
                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
        m_failure->setObjectName(QStringLiteral("failure"));
        column->addWidget(m_failure, 1, Qt::AlignCenter);
        m_view->hide();
    } else {
        m_view->setDocument(m_document);
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        m_view->setPageSpacing(pageSpacing);
        m_view->setFrameShape(QFrame::NoFrame);
        new CScrollbar(m_view, false);
        m_view->pageNavigator()->jump(0, {}, 0);
        m_view->viewport()->installEventFilter(this);
        column->addWidget(m_view, 1);
    }

    m_cancel = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::cancelPreview), std::move(onCancel), this);
    m_cancel->setObjectName(QStringLiteral("cancelPreview"));
    // The last page scrolls clear of the floating button.
    m_view->setDocumentMargins(QMargins(sideMargin, pageSpacing, sideMargin, m_cancel->sizeHint().height() + 2 * buttonBottomGap));
    m_cancel->raise();
}

PdfPreviewPage::~PdfPreviewPage()
{
    // The view lets go of the document before the document goes.
    m_view->setDocument(nullptr);
    delete m_view;
}

qreal PdfPreviewPage::zoom() const
{
    if (m_view->zoomMode() == QPdfView::ZoomMode::Custom || m_document->pageCount() == 0)
        return m_view->zoomFactor();
    // Fitted to the width: what the view scales the first page to.
    const QMargins margins = m_view->documentMargins();
    const qreal pageWidth = m_document->pagePointSize(0).width() * m_view->logicalDpiX() / 72.0;
    return pageWidth > 0 ? (m_view->viewport()->width() - margins.left() - margins.right()) / pageWidth : 1;
}

void PdfPreviewPage::zoomBy(qreal factor)
{
    if (m_failed || !(factor > 0))
        return;
    const qreal next = std::clamp(zoom() * factor, minZoom, maxZoom);
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(next);
}

bool PdfPreviewPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                // One notch (120) zooms by a tenth.
                zoomBy(std::pow(1.1, wheel->angleDelta().y() / 120.0));
                return true;
            }
        } else if (event->type() == QEvent::NativeGesture) {
            auto *gesture = static_cast<QNativeGestureEvent *>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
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
    const int width = qRound(window()->width() * buttonWidthShare);
    const int height = m_cancel->sizeHint().height();
    m_cancel->setGeometry((this->width() - width) / 2, this->height() - buttonBottomGap - height, width, height);
}

void PdfPreviewPage::paintEvent(QPaintEvent *)
{
    const CustomColorScheme &s = scheme();
    if (m_paintedScheme != &s) {
        // The viewer fills the room around its pages with the palette's dark role.
        m_paintedScheme = &s;
        QPalette palette = m_view->palette();
        palette.setColor(QPalette::Dark, s.surfaceSubtle);
        m_view->setPalette(palette);
    }
    QPainter(this).fillRect(rect(), s.background);
}

} // namespace tovrik
