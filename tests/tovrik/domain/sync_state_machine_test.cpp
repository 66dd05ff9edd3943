/*
 * Checks the sync state machine in its two steps: a state is computed from the inputs and the
 * current time, then the actions are computed from the old and the new state. Most results are
 * compared through their text forms, so the last test pins those forms, along with equality and
 * hashing. The time is passed in as an argument, which keeps the results repeatable.
 */
#include "tovrik/domain/services/sync_state_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tovrik;

namespace {

// The two times lie 28 hours apart, so a result shows whether it took the reported sync time or
// fell back on the current one.
const foundation::DateTime kNow = foundation::DateTime::fromUtcParts(2026, 3, 10, 12);
const foundation::DateTime kSynced = foundation::DateTime::fromUtcParts(2026, 3, 9, 8);

// An absent organisation and an empty one are different inputs, and the cases below expect
// different states for them.
Session sessionWith(std::optional<QString> organization)
{
    Session session;
    session.userId = QStringLiteral("u1");
    session.activeOrganizationId = std::move(organization);
    return session;
}

// The defaults leave hasSynced unset, which is a third condition besides true and false. The error
// fields are not touched here; a case that needs them sets them afterwards.
replivo::SyncStatus status(bool connected, bool downloading = false, bool uploading = false, std::optional<bool> hasSynced = {},
                           std::optional<foundation::DateTime> lastSyncedAt = {})
{
    replivo::SyncStatus s;
    s.connected = connected;
    s.downloading = downloading;
    s.uploading = uploading;
    s.hasSynced = hasSynced;
    s.lastSyncedAt = lastSyncedAt;
    return s;
}

} // namespace

TEST(SyncStateMachine, ComputesTheStateFromTheInputs)
{
    // Connected, downloading and failing both ways at once: the error has to win over the
    // activity, and the download error over the upload error.
    replivo::SyncStatus failing = status(true, true);
    failing.downloadError = std::make_exception_ptr(std::runtime_error("stream dropped"));
    failing.uploadError = std::make_exception_ptr(std::runtime_error("upload refused"));
    replivo::SyncStatus uploadFailing;
    uploadFailing.uploadError = std::make_exception_ptr(std::runtime_error("upload refused"));

    // The inputs are given by position: the sync status, whether sync is on, the user id, the
    // session, and whether there is local data to move.
    struct Case {
        const char *name;
        SyncInputs inputs;
        SyncState expected;
    };
    const Session inOrg = sessionWith(QStringLiteral("org1"));
    const QString u = QStringLiteral("u1");
    // The rows show the order of precedence. Without a user, or with an empty id, the state is
    // local only, whatever else is set. With sync on, a missing session comes before the
    // connection, then errors, then a transfer, and synced needs both a connection and a completed
    // sync. With sync off, moving needs the flag and an organisation that is present, even if
    // empty; otherwise the state is local only.
    const QList<Case> cases = {
        {"no user", {status(true, false, false, true, kSynced), true, std::nullopt, inOrg, true}, SyncStateLocalOnly{}},
        {"empty user", {status(true), true, QString(), inOrg, true}, SyncStateLocalOnly{}},
        {"sync on, no session, even connected", {status(true, false, false, true), true, u, std::nullopt, false},
         SyncStateSessionExpired{u, std::nullopt}},
        {"both errors: the download's", {failing, true, u, inOrg, false}, SyncStateSyncError{u, "stream dropped", true}},
        {"upload error", {uploadFailing, true, u, inOrg, false}, SyncStateSyncError{u, "upload refused", true}},
        {"uploading, never synced", {status(true, false, true, false), true, u, inOrg, false}, SyncStateSyncing{u}},
        {"connected, never synced", {status(true, false, false, false), true, u, inOrg, false}, SyncStateConnecting{u}},
        {"disconnected", {status(false, false, false, true, kSynced), true, u, inOrg, false}, SyncStateConnecting{u}},
        {"synced", {status(true, false, false, true, kSynced), true, u, inOrg, false}, SyncStateSynced{u, kSynced}},
        {"synced without a time", {status(true, false, false, true), true, u, inOrg, false}, SyncStateSynced{u, kNow}},
        {"to move", {status(false), false, u, inOrg, true}, SyncStateMigrating{"org1", u}},
        {"to move, empty organisation", {status(false), false, u, sessionWith(QString()), true}, SyncStateMigrating{"", u}},
        {"to move, no organisation", {status(false), false, u, sessionWith(std::nullopt), true}, SyncStateLocalOnly{}},
        {"to move, no session", {status(false), false, u, std::nullopt, true}, SyncStateLocalOnly{}},
        {"sync off, nothing to move", {status(false), false, u, inOrg, false}, SyncStateLocalOnly{}},
    };
    const SyncStateMachine machine;
    // Comparing texts makes a mismatch readable, and the case name tells which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(toString(machine.computeState(c.inputs, kNow)), toString(c.expected)) << c.name;

    // Two computations at different times without a status time differ.
    const SyncInputs synced{status(true, false, false, true), true, u, inOrg, false};
    // With no reported sync time the state carries the time passed in, so the same inputs computed
    // at two moments give unequal states. Code that compares states to detect a change will see
    // one here.
    EXPECT_NE(machine.computeState(synced, kNow), machine.computeState(synced, kSynced));
}

TEST(SyncStateMachine, ActionsFollowTheNewStateOnly)
{
    const SyncStateMachine machine;
    // The previous state is the same for each case, so any difference in the actions comes from
    // the next state.
    const SyncState before = SyncStateSynced{"u1", kSynced};
    struct Case {
        SyncState next;
        QStringList actions;
    };
    // The order of the actions counts: connecting starts the connection before it fetches the
    // session. Local only, syncing, synced and error states ask for nothing, so the error state
    // does not start a retry by itself.
    const QList<Case> cases = {
        {SyncStateMigrating{"org1", "u1"}, {"SyncAction.switchSchema(organizationId: org1, userId: u1)"}},
        {SyncStateSessionExpired{"u1", std::nullopt}, {"SyncAction.fetchSession()"}},
        {SyncStateConnecting{"u1"}, {"SyncAction.connectPowerSync(userId: u1)", "SyncAction.fetchSession()"}},
        {SyncStateLocalOnly{}, {}},
        {SyncStateSyncing{"u1"}, {}},
        {SyncStateSynced{"u1", kNow}, {}},
        {SyncStateSyncError{"u1", "x", true}, {}},
    };
    for (const Case &c : cases) {
        QStringList texts;
        // The actions are turned into text in the order they are returned, so the comparison
        // covers their order and arguments as well as their kinds.
        for (const SyncAction &action : machine.computeActions(before, c.next))
            texts << toString(action);
        EXPECT_EQ(texts, c.actions) << toString(c.next).toStdString();
    }
}

TEST(SyncStateMachine, TextFormsShowEveryFieldAndAbsentOnesAsNull)
{
    EXPECT_EQ(toString(SyncState(SyncStateLocalOnly{})), "SyncState.localOnly()");
    // An absent message prints as null without quotes, so the field stays visible in the text.
    EXPECT_EQ(toString(SyncState(SyncStateSessionExpired{"u1", std::nullopt})), "SyncState.sessionExpired(userId: u1, errorMessage: null)");
    EXPECT_EQ(toString(SyncState(SyncStateSyncError{"u1", "boom", false})), "SyncState.syncError(userId: u1, errorMessage: boom, canRetry: false)");
    // The time was built from UTC parts and therefore prints with a trailing Z.
    EXPECT_EQ(toString(SyncState(SyncStateSynced{"u1", kSynced})), "SyncState.synced(userId: u1, lastSyncedAt: 2026-03-09 08:00:00.000Z)");
    EXPECT_EQ(qHash(SyncState(SyncStateConnecting{"u1"})), qHash(SyncState(SyncStateConnecting{"u1"})));
    // Both states hold the same user id and nothing else, so the kind of state itself must take
    // part in the comparison.
    EXPECT_NE(SyncState(SyncStateConnecting{"u1"}), SyncState(SyncStateSyncing{"u1"}));
}
