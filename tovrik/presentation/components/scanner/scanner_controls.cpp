/*
 * Creates the two camera buttons and forwards their taps to the page's controller, keeping no
 * camera or torch state of its own.
 */
#include "tovrik/presentation/components/scanner/scanner_controls.h"

#include "scanner/scanner_controller.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/components/buttons/c_glass_button.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;

ScannerControls::ScannerControls(scanner::ScannerController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    auto *camera = new CGlassButton(screen_icons::cameraRotate, UiText(), CGlassButtonSize::large, [this] {
        // The QPointer turns null when the controller is destroyed, so a tap after that does
        // nothing. The torch button follows the same rule.
        if (m_controller)
            m_controller->switchCamera();
    });
    camera->setObjectName(QStringLiteral("switchCamera"));
    auto *torch = new CGlassButton(screen_icons::flashlight, UiText(), CGlassButtonSize::large, [this] {
        if (m_controller)
            m_controller->switchTorch();
    });
    torch->setObjectName(QStringLiteral("switchTorch"));
    // Equal stretches on both sides keep the pair centred.
    Row{stretch(), camera, torch, stretch()}.spacing(16).attachTo(this);
}

} // namespace tovrik
