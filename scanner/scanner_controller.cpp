/*
 * Joins a camera source to a CodeScanner: a frame is kept as the latest, submitted for decoding,
 * then announced. Once a camera has opened, the controller cannot open another, and `release` ends
 * it for good.
 */
#include "scanner/scanner_controller.h"

#include "foundation/clock.h"
#include "scanner/code_scanner.h"
#include "scanner/frame_source.h"

namespace scanner {

ScannerController::ScannerController(QObject *parent) : QObject(parent) {}

ScannerController::~ScannerController()
{
    release();
}

bool ScannerController::start(const CameraAccess &access, std::shared_ptr<foundation::Clock> clock)
{
    // Answers true while running and false after a release, which clears `m_source`.
    if (m_released || m_source)
        return m_source != nullptr;
    std::shared_ptr<FrameSource> source = access.hasCamera() ? access.open() : nullptr;
    if (!source)
        return false;
    m_source = std::move(source);
    m_scanner = new CodeScanner(std::move(clock), {}, this);
    connect(m_scanner, &CodeScanner::detected, this, &ScannerController::detected);
    m_source->setFrameHandler([this](const CameraFrame &frame) {
        // Stored before the signal, so that a slot of `frameArrived` finds this frame in
        // `latestFrame`.
        m_latest = frame;
        if (m_scanner)
            m_scanner->submit(frame);
        emit frameArrived();
    });
    m_source->start();
    return true;
}

void ScannerController::switchCamera()
{
    if (m_source)
        m_source->switchCamera();
}

void ScannerController::switchTorch()
{
    if (m_source && m_source->isTorchSupported())
        m_source->setTorch(!m_source->isTorchOn());
}

bool ScannerController::isTorchOn() const
{
    return m_source && m_source->isTorchOn();
}

void ScannerController::release()
{
    if (m_released)
        return;
    m_released = true;
    if (m_source) {
        // The handler captures `this`, and the shared source may outlive the controller, so it is
        // taken off before anything else goes.
        m_source->setFrameHandler({});
        m_source->stop();
        m_source.reset();
    }
    // Blocks until a running decode ends.
    delete m_scanner;
    m_scanner = nullptr;
    m_latest = CameraFrame();
}

} // namespace scanner
