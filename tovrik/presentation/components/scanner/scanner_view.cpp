/*
 * Shows a scanning page's camera, or a notice where it cannot start. The first show with a
 * provider container at hand starts the controller, and the outcome picks one of the two contents
 * for the rest of the view's life. With a camera, arriving frames only ask for a repaint, and the
 * paint pulls the latest one. One window function feeds both the dimming and the decoder, so they
 * agree on where codes are read. Detections go from the controller straight to the page's
 * callback.
 */
#include "tovrik/presentation/components/scanner/scanner_view.h"

#include "scanner/code_scanner.h"
#include "scanner/cover_fit.h"
#include "scanner/scanner_controller.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/scanner/camera_access_provider.h"
#include "tovrik/presentation/components/scanner/scanner_style.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_glass_button.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>
#include <QPainterPath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr qreal kCornerLength = 28, kCornerWidth = 4, kCornerRadius = 12;

// The four corner brackets of the viewfinder around `box`.
void paintCorners(QPainter &painter, const QRectF &box)
{
    QPainterPath path;
    // An arm is at most half the box's shorter side, so that two arms on one side cannot run past
    // each other: a 300 x 200 box gives min(28, 100) = 28, a 40 x 40 box gives 20.
    const qreal l = std::min(kCornerLength, std::min(box.width(), box.height()) / 2), r = kCornerRadius;
    // The pen is centred on the path, so the path moves in by half its width (2) to keep the
    // straight strokes inside the box.
    const QRectF b = box.adjusted(kCornerWidth / 2, kCornerWidth / 2, -kCornerWidth / 2, -kCornerWidth / 2);
    // Clockwise from the top left, each bracket is an arm, a curve with the box's corner as its
    // control point, and a second arm. The moveTo between brackets leaves the sides open.
    path.moveTo(b.left(), b.top() + l);
    path.lineTo(b.left(), b.top() + r);
    path.quadTo(b.topLeft(), QPointF(b.left() + r, b.top()));
    path.lineTo(b.left() + l, b.top());
    path.moveTo(b.right() - l, b.top());
    path.lineTo(b.right() - r, b.top());
    path.quadTo(b.topRight(), QPointF(b.right(), b.top() + r));
    path.lineTo(b.right(), b.top() + l);
    path.moveTo(b.right(), b.bottom() - l);
    path.lineTo(b.right(), b.bottom() - r);
    path.quadTo(b.bottomRight(), QPointF(b.right() - r, b.bottom()));
    path.lineTo(b.right() - l, b.bottom());
    path.moveTo(b.left() + l, b.bottom());
    path.lineTo(b.left() + r, b.bottom());
    path.quadTo(b.bottomLeft(), QPointF(b.left(), b.bottom() - r));
    path.lineTo(b.left(), b.bottom() - l);
    painter.setPen(QPen(scannerStyle.viewfinder, kCornerWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace

// The camera picture (cover fit) with the viewfinder, and over it the page's overlay and the top
// bar. It tells the controller's decoder which part of the picture the detection window covers.
class ScannerView::CameraArea : public QWidget {
public:
    CameraArea(scanner::ScannerController *controller, const ScannerViewOptions &options, QWidget *parent)
        : QWidget(parent), m_controller(controller), m_window(options.detectionWindow)
    {
        // Promises Qt that each paint covers the whole widget, so Qt does not clear it first; the
        // background fill in paintEvent keeps that promise even before a frame has come.
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (options.overlayBuilder) {
            // Made before the top bar, because later siblings stack above earlier ones and the
            // bar's buttons must stay on top. The builder has to return a widget: it is used at
            // once.
            m_overlay = options.overlayBuilder();
            m_overlay->setParent(this);
        }
        auto *back = new CGlassButton(screen_icons::arrowLeft, UiText(), CGlassButtonSize::medium, options.onBack);
        back->setObjectName(QStringLiteral("scannerBack"));
        // A stretch of 0: an action that can grow shares the free space with it.
        QList<LayoutItem> bar{aligned(back, Qt::AlignTop), stretch(0)};
        if (options.topBarActions)
            for (QWidget *action : options.topBarActions())
                bar.append(aligned(action, Qt::AlignTop));
        m_topBar = Row(bar).margins(Spacing::large, Spacing::large, Spacing::large, 0).spacing(Spacing::small).widget(this);
        // Repaint requests are merged by Qt, so frames that come faster than the paints are
        // skipped and not queued.
        connect(controller, &scanner::ScannerController::frameArrived, this, qOverload<>(&QWidget::update));
    }

    // The detection window in this area, or none.
    std::optional<QRectF> detectionWindow() const
    {
        return m_window ? std::optional<QRectF>(m_window(QSizeF(size()))) : std::nullopt;
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The overlay and the bar overlap, so no layout places them; their geometry is set by hand
        // here.
        if (m_overlay)
            m_overlay->setGeometry(rect());
        m_topBar->setGeometry(0, 0, width(), m_topBar->sizeHint().height());
        // The decoder learns the window only on a resize, while painting asks for it each time.
        // The page's function should therefore depend on nothing but the size it is given.
        if (m_controller && m_controller->codeScanner())
            m_controller->codeScanner()->setDetectionWindow(detectionWindow(), QSizeF(size()));
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), scannerStyle.background);
        const scanner::CameraFrame frame = m_controller ? m_controller->latestFrame() : scanner::CameraFrame();
        if (!frame.isNull()) {
            const scanner::CoverFit fit = scanner::CoverFit::of(frame.size(), QSizeF(size()));
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // A cover fit can reach past the widget on one axis; the painter clips what sticks
            // out.
            painter.drawImage(fit.frameInView(frame.size()), frame.image());
        }
        const std::optional<QRectF> window = detectionWindow();
        QRectF finder;
        if (window) {
            // Outside the window, codes are not read: the picture is dimmed there.
            QPainterPath outside;
            // With the path's default odd-even fill, the rounded rectangle inside the outer one
            // becomes a hole, so only the surroundings are dimmed.
            outside.addRect(QRectF(rect()));
            outside.addRoundedRect(*window, kCornerRadius, kCornerRadius);
            painter.fillPath(outside, scannerStyle.outsideWindow);
            finder = *window;
        } else {
            // Without a window nothing is dimmed, and the finder is only a guide: a centred square
            // of 72 % of the shorter side. An area of 400 x 600 gives a side of 288 at (56, 156).
            const qreal side = std::min(width(), height()) * 0.72;
            finder = QRectF(QPointF(width() - side, height() - side) / 2, QSizeF(side, side));
        }
        paintCorners(painter, finder);
    }

private:
    // Not owned: the pointer turns null when the controller is destroyed, hence the checks before
    // its uses in the event handlers.
    QPointer<scanner::ScannerController> m_controller;
    std::function<QRectF(QSizeF)> m_window;
    QWidget *m_overlay = nullptr;
    QWidget *m_topBar = nullptr;
};

ScannerView::ScannerView(scanner::ScannerController *controller, ScannerViewOptions options, QWidget *parent)
    : KitWidget(parent), m_controller(controller), m_options(std::move(options))
{
    // No layout yet: the camera or the notice lays the view out once it is first shown.
}

// Defined here and not in the header, because the conversion to QWidget needs the complete
// CameraArea type.
QWidget *ScannerView::cameraArea() const
{
    return m_cameraArea;
}

void ScannerView::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    if (!m_built)
        build();
}

void ScannerView::build()
{
    // The container is looked up from this widget, which is why building waits for the show. If it
    // or the controller is missing, m_built stays false and the next show tries again.
    foundation::ProviderContainer *container = ProviderScope::containerOf(this);
    if (!container || !m_controller)
        return;
    // Set before the start is tried, so a failed start is final too: the notice stays and later
    // shows do not retry.
    m_built = true;
    const std::shared_ptr<const scanner::CameraAccess> access = container->read(cameraAccessProvider);
    // A null access skips the start and leads to the notice, just as a refused start does.
    if (access && m_controller->start(*access, container->read(clockProvider)))
        buildCamera();
    else
        buildNotice();
}

void ScannerView::buildCamera()
{
    // From here on hasCamera() is true and paintEvent takes its camera branch.
    m_cameraArea = new CameraArea(m_controller, m_options, this);
    m_cameraArea->setObjectName(QStringLiteral("cameraArea"));
    QWidget *bottom = m_options.bottomBuilder
                          ? Column{m_options.bottomBuilder()}.margins(Spacing::large, Spacing::large, Spacing::large, Spacing::xLarge).widget()
                          : nullptr;
    fill(Column{grow(m_cameraArea), bottom});
    // With the view as context object, the connection ends when the view is destroyed, even if the
    // controller lives on.
    if (m_options.onDetect)
        connect(m_controller, &scanner::ScannerController::detected, this, m_options.onDetect);
}

void ScannerView::buildNotice()
{
    // An empty widget that only reserves 64 x 64 in the layout. The view's paintEvent finds it by
    // its object name and draws the icon there, so the two names must match.
    auto *icon = new QWidget;
    icon->setFixedSize(64, 64);
    icon->setObjectName(QStringLiteral("scannerNoticeIcon"));
    auto *title = TextSpanView::plain(localised(&Translations::scannerNotAvailable),
                                      [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto *description = TextSpanView::plain(localised(&Translations::scannerNotAvailableDescription),
                                            [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
    description->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto *back = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::back), m_options.onBack);
    back->setObjectName(QStringLiteral("scannerNoticeBack"));
    fill(Column{stretch(0), aligned(icon, Qt::AlignHCenter), title, description, gap(Spacing::small), aligned(back, Qt::AlignHCenter), stretch(0)}
             .margins(32)
             .spacing(Spacing::large));
    update();
}

void ScannerView::fill(const Column &content)
{
    content.attachTo(this);
}

void ScannerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The camera area paints itself; this fill shows around and below it, behind the page's bottom
    // area.
    if (m_cameraArea) {
        painter.fillRect(rect(), scannerStyle.background);
        return;
    }
    const CustomColorScheme &s = scheme();
    painter.fillRect(rect(), s.background);
    if (auto *icon = findChild<QWidget *>(QStringLiteral("scannerNoticeIcon"))) {
        // The geometry is in the parent's coordinates, which fit this painter only while the icon
        // is a direct child of the view.
        const QRectF box = icon->geometry();
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.surfaceElevated);
        painter.drawEllipse(box);
        // Taking 16 off each side of the 64 circle leaves 32, the size the glyph is drawn at.
        IconPainter::paint(painter, box.adjusted(16, 16, -16, -16), screen_icons::cameraSlash, 32, s.textSecondary);
    }
}

} // namespace tovrik
