/*
 * Turns a status snapshot into one line of text for people to read, and into a hash that agrees
 * with the header's field-by-field equality.
 */
#include "replivo/sync/sync_status.h"

#include "foundation/stream.h"

namespace replivo {

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString SyncStatus::toString() const
{
    const std::exception_ptr error = anyError();
    // All eight texts go into one arg() call, so a "%1" inside the progress or error text is not
    // taken for a placeholder.
    return QStringLiteral("SyncStatus<connected: %1 connecting: %2 downloading: %3 (progress: %4) uploading: %5 lastSyncedAt: %6, hasSynced: %7, error: %8>")
        .arg(flag(connected), flag(connecting), flag(downloading),
             downloadProgress ? downloadProgress->toString() : QStringLiteral("null"), flag(uploading),
             lastSyncedAt ? lastSyncedAt->toText() : QStringLiteral("null"),
             hasSynced ? flag(*hasSynced) : QStringLiteral("null"),
             error ? foundation::describeException(error) : QStringLiteral("null"));
}

size_t qHash(const SyncStatus &status, size_t seed)
{
    // has_value() is hashed too, so an absent time and a present default time give different
    // input.
    seed = qHashMulti(seed, status.connected, status.connecting, status.downloading, status.uploading,
                      status.lastSyncedAt.value_or(foundation::DateTime()), status.lastSyncedAt.has_value());
    if (status.downloadProgress)
        seed = qHash(*status.downloadProgress, seed);
    // Errors count just as present or absent. Equal statuses hold the same error objects, so they
    // still hash alike.
    seed = qHashMulti(seed, status.uploadError ? 1 : 0, status.downloadError ? 1 : 0);
    for (const SyncPriorityStatus &entry : status.priorityStatusEntries)
        seed = qHash(entry, seed);
    // An absent list and an empty one hash alike though they compare unequal, which a hash may do.
    if (status.streamSubscriptions) {
        for (const CoreActiveStreamSubscription &stream : *status.streamSubscriptions)
            seed = qHashMulti(seed, stream.name, stream.priority);
    }
    return seed;
}

} // namespace replivo
