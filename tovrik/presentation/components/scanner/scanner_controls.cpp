#include "tovrik/presentation/components/scanner/scanner_controls.h"

#include "scanner/scanner_controller.h"
#include "tovrik/presentation/components/scanner/scanning_icons.h"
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
    auto *camera = new CGlassButton(ScanningIcons::switchCamera, UiText(), CGlassButtonSize::large, [this] {
        if (m_controller)
            m_controller->switchCamera();
    });
    camera->setObjectName(QStringLiteral("switchCamera"));
    auto *torch = new CGlassButton(ScanningIcons::torch, UiText(), CGlassButtonSize::large, [this] {
        if (m_controller)
            m_controller->switchTorch();
    });
    torch->setObjectName(QStringLiteral("switchTorch"));
    row->addWidget(camera);
    row->addWidget(torch);
    row->addStretch();
}

} // namespace tovrik
