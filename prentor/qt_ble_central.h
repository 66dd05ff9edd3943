#pragma once

#include "foundation/timers.h"
#include "prentor/ble_central.h"

#include <QObject>

#include <memory>

namespace prentor {

// The central over Qt Bluetooth. Scan limits, the 5-second drop of a continuous scan and the
// connection time limit run on the given timers. Without an adapter it reports itself
// unsupported, the adapter `unavailable`, and fails scans and connections at once.
class QtBleCentral final : public QObject, public BleCentral {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{15000};

    explicit QtBleCentral(foundation::TimersPtr timers, QObject *parent = nullptr);
    ~QtBleCentral() override;

    QFuture<bool> isSupported() override;
    BleAdapterState adapterState() const override;
    foundation::Stream<BleAdapterState> adapterStateStream() const override;
    foundation::Stream<BleScanResults> scanResults() const override;
    QFuture<void> startScan(std::chrono::milliseconds timeout) override;
    QFuture<void> startContinuousScan() override;
    void stopScan() override;
    bool isScanning() const override;
    foundation::Stream<foundation::Unit> scanEnded() const override;
    QFuture<std::shared_ptr<BleLink>> connect(const QString &id) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace prentor
