/*
 * Forwards vibration requests to a native plug-in and treats a missing plug-in as a device without
 * a vibrator rather than as an error. Errors that the plug-in itself reports still fail the
 * futures.
 */
#include "tovrik/infrastructure/platform/channel_vibration_service.h"

namespace tovrik {

namespace {

// Copies the numbers one by one, in order, into a list value the channel can carry; an empty list
// stays an empty list value.
engine::Value toValue(const QList<int> &numbers)
{
    engine::ValueList list;
    for (int n : numbers)
        list.emplace_back(n);
    return list;
}

} // namespace

ChannelVibrationService::ChannelVibrationService(engine::AppMessenger &messenger)
    : m_channel(messenger, QStringLiteral("ordova/vibration"))
{
}

QFuture<bool> ChannelVibrationService::hasVibrator()
{
    return m_channel.invoke(QStringLiteral("hasVibrator"))
        .then(QtFuture::Launch::Sync, [](const engine::Value &answer) { return answer.asBool() && *answer.asBool(); })
        .onFailed([](const MissingPluginException &) { return false; });
}

QFuture<void> ChannelVibrationService::vibrate(const VibrationRequest &request)
{
    // Each field is sent even at its default, so a plain vibration carries empty lists and -1 for
    // repeat and amplitude.
    const engine::ValueMap arguments{{QStringLiteral("duration"), request.duration},
                                     {QStringLiteral("pattern"), toValue(request.pattern)},
                                     {QStringLiteral("intensities"), toValue(request.intensities)},
                                     {QStringLiteral("repeat"), request.repeat},
                                     {QStringLiteral("amplitude"), request.amplitude},
                                     {QStringLiteral("sharpness"), request.sharpness}};
    // The first step drops the answer to make the future void; the handler after it then completes
    // normally when no plug-in is there.
    return m_channel.invoke(QStringLiteral("vibrate"), arguments)
        .then(QtFuture::Launch::Sync, [](const engine::Value &) {})
        .onFailed([](const MissingPluginException &) {});
}

} // namespace tovrik
