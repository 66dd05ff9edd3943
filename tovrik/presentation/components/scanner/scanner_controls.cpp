#include "tovrik/presentation/components/scanner/scanner_controls.h"

#include "scanner/scanner_controller.h"
#include "tovrik_ui/components/buttons/c_glass_button.h"

#include <QHBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

ScannerControls::ScannerControls(scanner::ScannerController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addStretch();
    auto *camera = new CGlassButton(IconData{0xE7A4}, UiText(), CGlassButtonSize::large, [this] { // "camera-rotate"
        if (m_controller)
            m_controller->switchCamera();
    });
    camera->setObjectName(QStringLiteral("switchCamera"));
    auto *torch = new CGlassButton(IconData{0xE246}, UiText(), CGlassButtonSize::large, [this] { // "flashlight"
        if (m_controller)
            m_controller->switchTorch();
    });
    torch->setObjectName(QStringLiteral("switchTorch"));
    row->addWidget(camera);
    row->addWidget(torch);
    row->addStretch();
}

} // namespace tovrik
