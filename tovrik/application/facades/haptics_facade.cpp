#include "tovrik/application/facades/haptics_facade.h"

namespace tovrik {

HapticCommand HapticsFacade::successCommand()
{
    return HapticCommand{120, std::nullopt, -1};
}

HapticCommand HapticsFacade::errorCommand()
{
    return HapticCommand{300, QList<int>{0, 50, 50, 150}, -1};
}

HapticsFacade::HapticsFacade(std::shared_ptr<const Vibrate> vibrate) : m_vibrate(std::move(vibrate)) {}

QFuture<void> HapticsFacade::vibrate(const HapticCommand &command) const
{
    try {
        // Logged by the repository and the use case already: the failure ends here.
        return m_vibrate->call(command).onFailed([] {});
    } catch (...) {
        return QtFuture::makeReadyFuture();
    }
}

} // namespace tovrik
