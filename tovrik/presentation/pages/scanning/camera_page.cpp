/*
 * Keeps the scanner controller and the scanning flag for the camera pages. A derived constructor
 * calls showScanner(), and its overlay comes from makeOverlay(); setScanning() then changes flag
 * and overlay together, and pauseUntil() switches them off until a future settles.
 */
#include "tovrik/presentation/pages/scanning/camera_page.h"

#include "foundation/on_settled.h"
#include "scanner/scanner_controller.h"
#include "tovrik/core/orientation_utils.h"
#include "tovrik/presentation/components/scanner/scanner_overlay.h"
#include "tovrik/presentation/components/scanner/scanner_view.h"
#include "tovrik_ui/layout/layout_box.h"

#include <QLayout>

namespace tovrik {

CameraPage::CameraPage(QWidget *parent) : QWidget(parent), m_controller(new scanner::ScannerController(this))
{
}

CameraPage::~CameraPage()
{
    // The controller is a child of the page and is deleted only after this body has run, so it can
    // still be used here.
    m_controller->release();
    OrientationUtils::setPreferendOrientations();
}

void CameraPage::showScanner(ScannerViewOptions options)
{
    tovrik_ui::Column{new ScannerView(m_controller, std::move(options))}.attachTo(this);
}

ScannerOverlay *CameraPage::makeOverlay(QWidget *aboveControls)
{
    m_overlay = new ScannerOverlay(m_controller, aboveControls);
    // A new overlay starts from the current flag, since later changes reach it only through
    // setScanning().
    m_overlay->setScanning(m_scanning);
    return m_overlay;
}

void CameraPage::pauseUntil(QFuture<void> closed)
{
    setScanning(false);
    foundation::onSettled(closed, this, [this] { setScanning(true); });
}

void CameraPage::setScanning(bool scanning)
{
    m_scanning = scanning;
    if (m_overlay)
        m_overlay->setScanning(scanning);
}

} // namespace tovrik
