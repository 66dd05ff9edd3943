#pragma once

#include "scanner/detected_code.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace scanner {
class ScannerController;
}

namespace tovrik_ui {
class Column;
}

namespace tovrik {

// What a scanning page gives its scanner view.
struct ScannerViewOptions {
    // Receives the codes of each detection, in reading order.
    std::function<void(const QList<scanner::DetectedCode> &)> onDetect;
    // The area below the camera.
    std::function<QWidget *()> bottomBuilder;
    // Widgets at the end of the top bar over the camera.
    std::function<QList<QWidget *>()> topBarActions;
    // Drawn over the camera (under the top bar), filling it.
    std::function<QWidget *()> overlayBuilder;
    // The rectangle of the camera area (given its size) outside which codes are not detected;
    // none: the whole picture.
    std::function<QRectF(QSizeF)> detectionWindow;
    // The top bar's back button and the notice's "Back".
    std::function<void()> onBack;
};

// The camera of a scanning page: the picture filling the area above the page's bottom area
// (cropping what overflows), the viewfinder frame, a top bar with a back button and the page's
// actions, and the page's overlay. The camera starts on the page's controller when the view is
// first shown. Without a camera it shows its notice and a "Back" button in place of all of it.
class ScannerView : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    ScannerView(scanner::ScannerController *controller, ScannerViewOptions options, QWidget *parent = nullptr);

    // Whether the camera runs (false before the view was shown and without a camera).
    bool hasCamera() const { return m_cameraArea != nullptr; }
    // The camera area, over which the overlay and the top bar lie (null without a camera).
    QWidget *cameraArea() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class CameraArea;
    void build();
    void buildCamera();
    void buildNotice();
    // Lays `content` out over the whole view.
    void fill(const tovrik_ui::Column &content);

    QPointer<scanner::ScannerController> m_controller;
    ScannerViewOptions m_options;
    CameraArea *m_cameraArea = nullptr;
    bool m_built = false;
};

} // namespace tovrik
