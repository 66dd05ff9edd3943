/*
 * Renders the sync states and sync actions as text and derives their hashes from that text. Each
 * toString visits the variant with one lambda per alternative, and the matching qHash feeds the
 * resulting string to Qt's string hash. A change to the wording of a text therefore also changes
 * the hash values.
 */
#include "tovrik/domain/services/sync_state.h"

#include <QHash>

namespace tovrik {

namespace {

// An absent message and a message that reads "null" give the same text.
QString orNull(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("null"));
}

// Inherits the call operators of all the lambdas passed in, so std::visit picks one by overload
// resolution on the alternative's type. With no generic fallback among the lambdas, a new
// alternative without its own lambda fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

QString toString(const SyncState &state)
{
    return std::visit(
        Overloaded{
            [](const SyncStateLocalOnly &) { return QStringLiteral("SyncState.localOnly()"); },
            [](const SyncStateMigrating &s) {
                // Passing both values to one arg call fills the markers in a single pass, so an
                // organisation id containing "%2" is not itself expanded.
                return QStringLiteral("SyncState.migrating(organizationId: %1, userId: %2)").arg(s.organizationId, s.userId);
            },
            [](const SyncStateSessionExpired &s) {
                return QStringLiteral("SyncState.sessionExpired(userId: %1, errorMessage: %2)").arg(s.userId, orNull(s.errorMessage));
            },
            [](const SyncStateConnecting &s) { return QStringLiteral("SyncState.connecting(userId: %1)").arg(s.userId); },
            [](const SyncStateSyncing &s) { return QStringLiteral("SyncState.syncing(userId: %1)").arg(s.userId); },
            [](const SyncStateSynced &s) {
                return QStringLiteral("SyncState.synced(userId: %1, lastSyncedAt: %2)").arg(s.userId, s.lastSyncedAt.toText());
            },
            [](const SyncStateSyncError &s) {
                // The multi-argument arg takes strings only, so the flag is turned into text
                // first.
                return QStringLiteral("SyncState.syncError(userId: %1, errorMessage: %2, canRetry: %3)")
                    .arg(s.userId, s.errorMessage, s.canRetry ? QStringLiteral("true") : QStringLiteral("false"));
            },
        },
        state);
}

// A session-expired state without a message and one with the message "null" hash alike but compare
// unequal, which a hash table resolves through operator==.
size_t qHash(const SyncState &state, size_t seed)
{
    // The text form holds the variant and every field.
    return ::qHash(toString(state), seed);
}

QString toString(const SyncAction &action)
{
    return std::visit(Overloaded{
                          [](const SyncActionConnectPowerSync &a) {
                              return QStringLiteral("SyncAction.connectPowerSync(userId: %1)").arg(a.userId);
                          },
                          [](const SyncActionFetchSession &) { return QStringLiteral("SyncAction.fetchSession()"); },
                          [](const SyncActionSwitchSchema &a) {
                              return QStringLiteral("SyncAction.switchSchema(organizationId: %1, userId: %2)").arg(a.organizationId, a.userId);
                          },
                      },
                      action);
}

size_t qHash(const SyncAction &action, size_t seed)
{
    return ::qHash(toString(action), seed);
}

} // namespace tovrik
