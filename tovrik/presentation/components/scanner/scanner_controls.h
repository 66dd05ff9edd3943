#pragma once

#include <QPointer>
#include <QWidget>

namespace scanner {
class ScannerController;
}

namespace tovrik {

// The camera buttons of a scanning page: a centred row of two large glass buttons, the first
// switching the camera, the second the torch, each acting on the page's controller at once.
class ScannerControls : public QWidget {
    Q_OBJECT
public:
    explicit ScannerControls(scanner::ScannerController *controller, QWidget *parent = nullptr);

private:
    QPointer<scanner::ScannerController> m_controller;
};

} // namespace tovrik
