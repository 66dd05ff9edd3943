#pragma once

#include "foundation/stream_controller.h"
#include "foundation/timers.h"
#include "prentor/ble_central.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <map>
#include <memory>

namespace testsupport {

class FakeNiimbotPrinter;

// A Bluetooth LE central over fake devices, on injected timers. Records what is asked of it.
class FakeBleCentral final : public QObject, public prentor::BleCentral {
public:
    explicit FakeBleCentral(foundation::TimersPtr timers);
    ~FakeBleCentral() override;

    // Setup.
    void setSupported(bool supported) { m_supported = supported; }
    void setSupportFails(bool fails) { m_supportFails = fails; }
    void setAdapterState(prentor::BleAdapterState state);
    void addPrinter(std::shared_ptr<FakeNiimbotPrinter> printer);
    // A device that is not a printer (or a printer we do not speak with).
    void addDevice(const prentor::BleDevice &device, int rssi = -70);
    // A device out of range is no longer reported; a continuous scan drops it 5 s later.
    void setInRange(const QString &id, bool inRange);
    void setFailScanStart(bool fail) { m_failScanStart = fail; }
    // The running scan reports a failure on the results stream.
    void emitScanError();

    // Records.
    int adapterStateReads() const { return m_adapterReads; }
    QList<std::chrono::milliseconds> timedScans() const { return m_timedScans; }
    int continuousScans() const { return m_continuousScans; }
    int stopScanCalls() const { return m_stopCalls; }
    QStringList connectRequests() const { return m_connectRequests; }

    // prentor::BleCentral
    QFuture<bool> isSupported() override;
    prentor::BleAdapterState adapterState() const override;
    foundation::Stream<prentor::BleAdapterState> adapterStateStream() const override;
    foundation::Stream<prentor::BleScanResults> scanResults() const override;
    QFuture<void> startScan(std::chrono::milliseconds timeout) override;
    QFuture<void> startContinuousScan() override;
    void stopScan() override;
    bool isScanning() const override { return m_scanning; }
    foundation::Stream<foundation::Unit> scanEnded() const override;
    QFuture<std::shared_ptr<prentor::BleLink>> connect(const QString &id) override;

private:
    struct Device {
        prentor::BleDevice device;
        int rssi = 0;
        bool inRange = true;
        std::int64_t outOfRangeSinceMs = -1;
        std::shared_ptr<FakeNiimbotPrinter> printer;
    };

    QFuture<void> beginScan();
    void endScan();
    void publish();
    void sweep();

    foundation::TimersPtr m_timers;
    std::int64_t m_elapsedMs = 0;
    bool m_supported = true;
    bool m_supportFails = false;
    bool m_failScanStart = false;
    bool m_scanning = false;
    bool m_continuous = false;
    prentor::BleAdapterState m_adapterState = prentor::BleAdapterState::on;
    mutable int m_adapterReads = 0;
    std::vector<Device> m_devices;
    // Ids of the devices the current scan has reported (a timed scan keeps them all).
    QStringList m_reported;
    foundation::TimerHandle m_scanTimer;
    foundation::TimerHandle m_sweepTimer;
    foundation::StreamController<prentor::BleAdapterState> m_adapter{{}, true};
    foundation::StreamController<prentor::BleScanResults> m_results{{}, true};
    foundation::StreamController<foundation::Unit> m_scanEnded;
    QList<std::chrono::milliseconds> m_timedScans;
    int m_continuousScans = 0;
    int m_stopCalls = 0;
    QStringList m_connectRequests;
};

} // namespace testsupport
