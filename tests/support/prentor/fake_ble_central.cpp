/*
 * Simulates a Bluetooth LE central whose devices, ranges and failures a test sets, with time
 * driven by the timers passed in. m_devices holds what exists, m_reported the ids the current scan
 * has found, and publish() joins them into a complete result list. Timed and continuous scans both
 * start in beginScan() and finish in endScan(), which announces the end. During a continuous scan,
 * sweep() removes devices that have been away long enough. Connecting depends on a device's range
 * and printer, not on a scan.
 */
#include "support/prentor/fake_ble_central.h"

#include "foundation/futures.h"
#include "support/prentor/fake_ble_link.h"
#include "support/prentor/fake_niimbot_printer.h"

#include <stdexcept>

namespace testsupport {

using prentor::BleAdapterState;
using prentor::BleScanResults;

namespace {

// Both the sweep timer's period and the amount each sweep adds to m_elapsedMs, which keeps that
// clock in step with the timer.
constexpr std::int64_t kSweepMs = 1000;
constexpr std::int64_t kDropAfterMs = 5000;

} // namespace

FakeBleCentral::FakeBleCentral(foundation::TimersPtr timers) : m_timers(std::move(timers))
{
    m_adapter.add(m_adapterState);
    m_results.add({});
}

FakeBleCentral::~FakeBleCentral()
{
    // The timers go first, so no timeout or sweep can add to a stream that is already closed.
    m_scanTimer.cancel();
    m_sweepTimer.cancel();
    m_adapter.close();
    m_results.close();
    m_scanEnded.close();
}

void FakeBleCentral::setAdapterState(BleAdapterState state)
{
    m_adapterState = state;
    m_adapter.add(state);
}

void FakeBleCentral::addPrinter(std::shared_ptr<FakeNiimbotPrinter> printer)
{
    // The signal strength is copied here, so a later change of the printer's own rssi does not
    // reach the scan results.
    Device device{printer->device(), printer->rssi, true, -1, printer};
    m_devices.push_back(std::move(device));
    setInRange(printer->device().id, true);
}

void FakeBleCentral::addDevice(const prentor::BleDevice &device, int rssi)
{
    // Without a printer the device shows up in scans, but connect() to it fails.
    m_devices.push_back(Device{device, rssi, true, -1, nullptr});
    setInRange(device.id, true);
}

void FakeBleCentral::setInRange(const QString &id, bool inRange)
{
    for (Device &device : m_devices) {
        if (device.device.id != id)
            continue;
        device.inRange = inRange;
        // The clock moves only in sweep(). A device that leaves at 2000 has been away 4000 at the
        // 6000 sweep and stays listed; at 7000 it reaches 5000 and is dropped. Returning earlier
        // resets this to -1 and keeps it listed.
        device.outOfRangeSinceMs = inRange ? -1 : m_elapsedMs;
        if (inRange && m_scanning && !m_reported.contains(id)) {
            m_reported.append(id);
            publish();
        }
    }
}

void FakeBleCentral::emitScanError()
{
    // Only listeners see the error; the scan state and its timers stay as they are.
    m_results.addError(std::make_exception_ptr(std::runtime_error("Scan failed")));
}

QFuture<bool> FakeBleCentral::isSupported()
{
    if (m_supportFails)
        return foundation::failedFuture<bool>(std::runtime_error("The central cannot tell"));
    return QtFuture::makeReadyFuture(m_supported);
}

BleAdapterState FakeBleCentral::adapterState() const
{
    ++m_adapterReads;
    return m_adapterState;
}

foundation::Stream<BleAdapterState> FakeBleCentral::adapterStateStream() const
{
    return m_adapter.stream();
}

foundation::Stream<BleScanResults> FakeBleCentral::scanResults() const
{
    return m_results.stream();
}

QFuture<void> FakeBleCentral::beginScan()
{
    // A running scan is ended, and its end announced, even if the new one then fails to start.
    if (m_scanning)
        endScan();
    if (m_failScanStart)
        return foundation::failedFuture<void>(std::runtime_error("The scan could not start"));
    m_scanning = true;
    m_reported.clear();
    for (const Device &device : m_devices) {
        if (device.inRange)
            m_reported.append(device.device.id);
    }
    publish();
    return QtFuture::makeReadyFuture();
}

QFuture<void> FakeBleCentral::startScan(std::chrono::milliseconds timeout)
{
    m_timedScans.append(timeout);
    QFuture<void> started = beginScan();
    // m_scanning is true here only if beginScan() succeeded, so a failed start leaves no timer
    // behind.
    if (m_scanning)
        m_scanTimer = m_timers->singleShot(timeout, this, [this] { endScan(); });
    return started;
}

QFuture<void> FakeBleCentral::startContinuousScan()
{
    ++m_continuousScans;
    QFuture<void> started = beginScan();
    if (m_scanning) {
        m_continuous = true;
        m_sweepTimer = m_timers->periodic(std::chrono::milliseconds(kSweepMs), this, [this] { sweep(); });
    }
    return started;
}

void FakeBleCentral::sweep()
{
    m_elapsedMs += kSweepMs;
    const qsizetype before = m_reported.size();
    for (const Device &device : m_devices) {
        if (!device.inRange && m_elapsedMs - device.outOfRangeSinceMs >= kDropAfterMs)
            m_reported.removeAll(device.device.id);
    }
    // The loop only removes ids, so an unchanged size means there is nothing new to publish.
    if (m_reported.size() != before)
        publish();
}

void FakeBleCentral::stopScan()
{
    // Counts every call, also those made while no scan runs, which announce no end.
    ++m_stopCalls;
    if (m_scanning)
        endScan();
}

void FakeBleCentral::endScan()
{
    std::exchange(m_scanTimer, {}).cancel();
    std::exchange(m_sweepTimer, {}).cancel();
    m_scanning = false;
    m_continuous = false;
    // Comes last, so a listener that starts a new scan at once finds the old one fully cleared and
    // its own state is not overwritten.
    m_scanEnded.add(foundation::unit);
}

foundation::Stream<foundation::Unit> FakeBleCentral::scanEnded() const
{
    return m_scanEnded.stream();
}

void FakeBleCentral::publish()
{
    BleScanResults results;
    for (const QString &id : std::as_const(m_reported)) {
        for (const Device &device : m_devices) {
            if (device.device.id == id)
                results.append(prentor::BleScanResult{device.device, device.rssi, false});
        }
    }
    m_results.add(results);
}

QFuture<std::shared_ptr<prentor::BleLink>> FakeBleCentral::connect(const QString &id)
{
    using Result = std::shared_ptr<prentor::BleLink>;
    // Kept for failed attempts too, including those to an unknown id.
    m_connectRequests.append(id);
    for (const Device &device : m_devices) {
        if (device.device.id != id)
            continue;
        if (!device.printer || !device.inRange)
            return foundation::failedFuture<Result>(std::runtime_error("The device did not answer"));
        if (device.printer->refusesConnection())
            return foundation::failedFuture<Result>(std::runtime_error("The device refused the connection"));
        return QtFuture::makeReadyFuture(Result(device.printer->openLink()));
    }
    return foundation::failedFuture<Result>(std::runtime_error("Unknown device"));
}

} // namespace testsupport
