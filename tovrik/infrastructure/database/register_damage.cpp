/*
 * Turns the database's damage watch into a stream: the function given to the stream registers a
 * listener that forwards each cause, and the function it returns removes that listener by its id.
 */
#include "tovrik/infrastructure/database/register_damage.h"

#include "replivo/database/power_sync_database.h"

namespace tovrik {

foundation::Stream<QString> watchRegisterDamage(const std::shared_ptr<replivo::PowerSyncDatabase> &database)
{
    // The lambdas below share ownership of the watch, so unlisten still has a target after the
    // caller has dropped the database.
    const std::shared_ptr<replivo::DamageWatch> watch = database ? database->damageWatch() : nullptr;
    return foundation::Stream<QString>([watch](const foundation::StreamSink<QString> &sink) {
        if (!watch)
            return std::function<void()>();
        const int id = watch->listen([sink](const QString &cause) { sink.add(cause); });
        return std::function<void()>([watch, id] { watch->unlisten(id); });
    });
}

} // namespace tovrik
