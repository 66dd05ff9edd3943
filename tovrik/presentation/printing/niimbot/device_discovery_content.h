#pragma once

#include <QWidget>

#include <functional>

namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

struct NiimbotDevice;

// The body of the "Connect Printer" page. It starts the discovery scan when first shown and
// shows, below the illustration: the disabled-Bluetooth notice while the adapter is off, the
// discovery's failure, "Searching for devices..." while scanning, the connected printer, the
// other devices found, or "No printers found" when nothing is found and nothing scans. A
// successful connection returns to the previous page (`back`) 600 ms later.
class DeviceDiscoveryContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr int returnAfterConnectMs = 600;

    explicit DeviceDiscoveryContent(std::function<void()> back, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody(tovrik_ui::ViewRef &ref);
    void connectTo(const NiimbotDevice &device);

    std::function<void()> m_back;
    bool m_started = false;
};

// The "Scan again" button of the page: it runs the discovery scan again, and is disabled (in the
// tertiary look) while one runs; built in the page's action bar view, which `ref` watches for.
QWidget *buildScanAgainButton(tovrik_ui::ViewRef &ref);

} // namespace tovrik
