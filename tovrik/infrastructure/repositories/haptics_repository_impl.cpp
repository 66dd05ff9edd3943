/*
 * Asks the vibration service whether the device can vibrate and, if so, turns the haptic command
 * into a request for it. vibrate builds on isSupported, and the continuations are launched
 * synchronously, so they run on the thread that completes the future before them or, if it is
 * already done, on the one attaching them. A failure of either step is logged and handed on in the
 * returned future.
 */
#include "tovrik/infrastructure/repositories/haptics_repository_impl.h"

#include "foundation/futures.h"
#include "foundation/stream.h"

namespace tovrik {

HapticsRepositoryImpl::HapticsRepositoryImpl(VibrationServicePtr service, foundation::LoggerPtr logger)
    : m_service(std::move(service)), m_logger(std::move(logger))
{
}

QFuture<bool> HapticsRepositoryImpl::isSupported()
{
    m_logger->debug(QStringLiteral("HapticsRepository.isSupported()"));
    // The continuation holds its own copy of the pointer instead of `this`, so it does not depend
    // on the repository still being there when the answer comes.
    foundation::LoggerPtr logger = m_logger;
    return m_service->hasVibrator().then(QtFuture::Launch::Sync, [logger](bool supported) {
        logger->debug(QStringLiteral("HapticsRepository.isSupported: ") +
                      (supported ? QStringLiteral("true") : QStringLiteral("false")));
        return supported;
    });
}

QFuture<void> HapticsRepositoryImpl::vibrate(const HapticCommand &command)
{
    m_logger->debug(QStringLiteral("HapticsRepository.vibrate(duration: %1ms)").arg(command.duration));
    foundation::LoggerPtr logger = m_logger;
    VibrationServicePtr service = m_service;

    QFuture<void> vibration;
    try {
        vibration = isSupported()
                        .then(QtFuture::Launch::Sync,
                              [logger, service, command](bool supported) -> QFuture<void> {
                                  if (!supported) {
                                      logger->debug(QStringLiteral("HapticsRepository.vibrate: Not supported, skipping"));
                                      // Skipping completes the future normally, so a caller cannot
                                      // tell it from a vibration that took place.
                                      return QtFuture::makeReadyFuture();
                                  }
                                  VibrationRequest request;
                                  request.duration = command.duration;
                                  request.pattern = command.pattern.value_or(QList<int>());
                                  request.amplitude = -1;
                                  return service->vibrate(request).then(QtFuture::Launch::Sync, [logger] {
                                      logger->debug(QStringLiteral("HapticsRepository.vibrate: SUCCESS"));
                                  });
                              })
                        .unwrap();
    } catch (...) {
        // An exception thrown before there is a future to carry it becomes a failed one, so the
        // handler below logs both kinds alike.
        vibration = foundation::failedFuture<void>(std::current_exception());
    }
    // Taking the future rather than its value lets this run after a failure too. It has finished
    // by then, so waitForFinished does not block but rethrows the stored exception; rethrowing the
    // unwrapped cause keeps the returned future failed.
    return vibration.then(QtFuture::Launch::Sync, [logger](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            const std::exception_ptr failure = foundation::unwrapException(std::current_exception());
            logger->error(QStringLiteral("HapticsRepository.vibrate FAILED"), foundation::LogError(failure));
            std::rethrow_exception(failure);
        }
    });
}

} // namespace tovrik
