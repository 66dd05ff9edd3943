/*
 * Puts logging, comparison and failure handling between callers and the settings service, which
 * holds the record. Reads copy values out of getSettings() at once. Single-field setters wrap
 * their argument in small functions and send them through compared() or always() to change(),
 * which hands them to modifySettings(); the two organisation setters have rules of their own and
 * call change() directly. These functions work on the record that is current when they run, which
 * may be later than the call, so they hold copies of the arguments and the logger and not this.
 */
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"

#include "foundation/checks.h"
#include "foundation/futures.h"

namespace tovrik {

namespace {

// At namespace scope, so the lambdas below use it without a capture, even when they run after the
// repository is gone.
const QString kPrefix = QStringLiteral("LocalSettingsRepository.");

// The log form of a change: "a" and "b" give "a -> b".
QString arrow(const QString &oldValue, const QString &newValue)
{
    return oldValue + QStringLiteral(" -> ") + newValue;
}

// Drops the bool that tells whether the record changed and leaves plain completion. When the write
// fails, the empty continuation is skipped and the exception passes on, so the caller still sees
// the failure.
QFuture<void> done(QFuture<bool> written)
{
    // Sync uses no thread pool: the continuation runs where the write finishes, or at once if it
    // has finished already.
    return written.then(QtFuture::Launch::Sync, [](bool) {});
}

} // namespace

LocalSettingsRepositoryImpl::LocalSettingsRepositoryImpl(LocalSettingsServicePtr service, foundation::LoggerPtr logger)
    : m_service(std::move(service)), m_logger(std::move(logger))
{
}

// Needs no repository object, like logSet() and resetChange(), so a waiting change can call it
// with the logger it holds. Only the user id, organisation id and sync flag are written out, not
// the rest of the record.
void LocalSettingsRepositoryImpl::logGet(foundation::Logger &logger, const LocalSettings &s)
{
    logger.debug(kPrefix + QStringLiteral("get()"));
    logger.debug(kPrefix + QStringLiteral("get: userId=") + textValue(s.currentUserId) + QStringLiteral(", orgId=") +
                    textValue(s.currentOrganizationId) + QStringLiteral(", syncEnabled=") + textValue(s.isSyncEnabled));
}

void LocalSettingsRepositoryImpl::logSet(foundation::Logger &logger, const LocalSettings &s)
{
    logger.debug(kPrefix + QStringLiteral("set(userId=") + textValue(s.currentUserId) + QStringLiteral(", orgId=") +
                    textValue(s.currentOrganizationId) + u')');
}

// The future is finished when it is returned: it holds either a copy of the record or the
// exception that getSettings() threw. Callers therefore handle a failed read in the same place as
// a failed write.
QFuture<LocalSettings> LocalSettingsRepositoryImpl::get()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::get");
    try {
        const LocalSettings settings = m_service->getSettings();
        logGet(*m_logger, settings);
        return QtFuture::makeReadyFuture(settings);
    } catch (...) {
        return foundation::failedFuture<LocalSettings>(std::current_exception());
    }
}

// Replaces the whole record without looking at the current one. If the theme changes between a
// caller's get() and its set(), the caller's older copy brings the old theme back; update() avoids
// this by working on the latest record.
QFuture<void> LocalSettingsRepositoryImpl::set(const LocalSettings &settings)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::set");
    logSet(*m_logger, settings);
    return m_service->updateSettings(settings);
}

// `apply` runs inside the service's change, possibly after this call has returned, so whatever it
// captures must live that long. A record is handed back even when `apply` alters nothing; there is
// no "no change" case as in compared().
QFuture<void> LocalSettingsRepositoryImpl::update(std::function<LocalSettings(const LocalSettings &)> apply)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::update");
    // The change may run after this repository is gone (its container torn down while the write
    // waits in the box): it holds only what it uses.
    return done(change([logger = m_logger, apply](const LocalSettings &current) {
        logGet(*logger, current);
        LocalSettings next = apply(current);
        logSet(*logger, next);
        // Moved only now, because logSet() above still reads it.
        return std::optional<LocalSettings>(std::move(next));
    }));
}

foundation::Stream<LocalSettings> LocalSettingsRepositoryImpl::watch()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::watch");
    m_logger->debug(kPrefix + QStringLiteral("watch()"));
    return m_service->watchSettings();
}

foundation::Stream<std::optional<QString>> LocalSettingsRepositoryImpl::watchCurrentUserId()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::watchCurrentUserId");
    m_logger->debug(kPrefix + QStringLiteral("watchCurrentUserId()"));
    // Built on watch(), so one call logs both names. The map compares nothing: a theme change
    // delivers the same user id again, and a listener that must act only on a new user has to
    // compare for itself.
    return watch().map([](const LocalSettings &settings) { return settings.currentUserId; });
}

// Like the getters after it, answers at once from the record the service holds. There is no try
// block, so an exception from getSettings() reaches the caller directly and not through a future
// as in get().
bool LocalSettingsRepositoryImpl::getSyncEnabled()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::getSyncEnabled");
    const bool value = m_service->getSettings().isSyncEnabled;
    m_logger->debug(kPrefix + QStringLiteral("getSyncEnabled() -> ") + textValue(value));
    return value;
}

bool LocalSettingsRepositoryImpl::getCrashlyticsEnabled()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::getCrashlyticsEnabled");
    const bool value = m_service->getSettings().isCrashlyticsEnabled;
    m_logger->debug(kPrefix + QStringLiteral("getCrashlyticsEnabled() -> ") + textValue(value));
    return value;
}

bool LocalSettingsRepositoryImpl::getAnalyticsEnabled()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::getAnalyticsEnabled");
    const bool value = m_service->getSettings().isAnalyticsEnabled;
    m_logger->debug(kPrefix + QStringLiteral("getAnalyticsEnabled() -> ") + textValue(value));
    return value;
}

std::optional<QString> LocalSettingsRepositoryImpl::getCurrentUserId()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::getCurrentUserId");
    // Without a reference, `auto` copies the id, so the result does not depend on how long the
    // record lives.
    const auto value = m_service->getSettings().currentUserId;
    m_logger->debug(kPrefix + QStringLiteral("getCurrentUserId() -> ") + textValue(value));
    return value;
}

std::optional<QString> LocalSettingsRepositoryImpl::getCurrentUserName()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::getCurrentUserName");
    const auto value = m_service->getSettings().currentUserName;
    m_logger->debug(kPrefix + QStringLiteral("getCurrentUserName() -> ") + textValue(value));
    return value;
}

std::optional<QString> LocalSettingsRepositoryImpl::getCurrentOrganizationId()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::getCurrentOrganizationId");
    const auto value = m_service->getSettings().currentOrganizationId;
    m_logger->debug(kPrefix + QStringLiteral("getCurrentOrganizationId() -> ") + textValue(value));
    return value;
}

// There are three answers: true, false, and none while no choice is made. Testing the optional
// itself tells only that a choice exists; one that holds false still tests as true.
std::optional<bool> LocalSettingsRepositoryImpl::getLocalOrganizationDoesVerification()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::getLocalOrganizationDoesVerification");
    const auto value = m_service->getSettings().localOrganizationDoesVerification;
    m_logger->debug(kPrefix + QStringLiteral("getLocalOrganizationDoesVerification() -> ") + textValue(value));
    return value;
}

// The reverse of the sync flag, so the default record, with sync off, is local-only. The log shows
// this call as getSyncEnabled().
bool LocalSettingsRepositoryImpl::isLocalOnly()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::isLocalOnly");
    return !getSyncEnabled();
}

// A Change receives the current record and returns the next one, or nullopt when there is nothing
// to store. An exception thrown by modifySettings() itself becomes a failed future, so callers of
// the setters find it where they find a failed write.
QFuture<bool> LocalSettingsRepositoryImpl::change(Change change)
{
    try {
        // The parameter hides the method of the same name here, so this moves the function and
        // does not call the method again.
        return m_service->modifySettings(std::move(change));
    } catch (...) {
        return foundation::failedFuture<bool>(std::current_exception());
    }
}

// Stores a value only when it differs. The test runs inside the change, because a test made before
// it could look at a record that a waiting change is about to replace. Example: with crash
// reporting off, a request for on finds `same` false, logs at info level and returns the altered
// copy; a second request finds `same` true, logs at debug level and returns nullopt.
QFuture<void> LocalSettingsRepositoryImpl::compared(std::function<bool(const LocalSettings &)> same,
                                                    std::function<QString(const LocalSettings &)> noChange,
                                                    std::function<QString(const LocalSettings &)> changed,
                                                    std::function<LocalSettings(const LocalSettings &)> apply)
{
    // A local copy for [=] to take. Naming m_logger inside the lambda would capture this, and the
    // lambda may outlive the repository.
    foundation::LoggerPtr logger = m_logger;
    return done(change([=](const LocalSettings &current) -> std::optional<LocalSettings> {
        if (same(current)) {
            logger->debug(noChange(current));
            return std::nullopt;
        }
        logger->info(changed(current));
        return apply(current);
    }));
}

// The counterpart of compared() without the test: each run logs at info level and returns a
// record, even when the value is the same. Turning sync on when it is on already logs the same
// value on both sides of the arrow.
QFuture<void> LocalSettingsRepositoryImpl::always(std::function<QString(const LocalSettings &)> changed,
                                                  std::function<LocalSettings(const LocalSettings &)> apply)
{
    foundation::LoggerPtr logger = m_logger;
    return done(change([=](const LocalSettings &current) {
        logger->info(changed(current));
        return std::optional<LocalSettings>(apply(current));
    }));
}

// Not compared, so a new session for the same user goes through like any other. Passing none is
// valid and removes the stored session.
QFuture<void> LocalSettingsRepositoryImpl::setSession(const std::optional<Session> &session)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setSession");
    return always(
        [session](const LocalSettings &) {
            // Only the presence of a session and its user id are logged. Both branches of the
            // conditional are optionals, so without a session the id shows as absent and the empty
            // optional is not read.
            return kPrefix + QStringLiteral("setSession: hasSession=") + textValue(session.has_value()) +
                   QStringLiteral(", userId=") +
                   textValue(session ? std::optional<QString>(session->userId) : std::nullopt);
        },
        [session](const LocalSettings &s) { return s.copyWith({.session = session}); });
}

// Optionals compare by presence first: none against none is no change, but none against a present
// empty text is one. Only the id is altered; the e-mail, the name and the session have their own
// setters.
QFuture<void> LocalSettingsRepositoryImpl::setCurrentUserId(const std::optional<QString> &userId)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setCurrentUserId");
    return compared([userId](const LocalSettings &s) { return s.currentUserId == userId; },
                    [userId](const LocalSettings &) {
                        return kPrefix + QStringLiteral("setCurrentUserId: No change (already ") + textValue(userId) + u')';
                    },
                    [userId](const LocalSettings &s) {
                        return kPrefix + QStringLiteral("setCurrentUserId: ") + arrow(textValue(s.currentUserId), textValue(userId));
                    },
                    [userId](const LocalSettings &s) { return s.copyWith({.currentUserId = userId}); });
}

// The comparison is exact, so an address that differs only in upper and lower case counts as a
// change and is stored.
QFuture<void> LocalSettingsRepositoryImpl::setCurrentUserEmail(const std::optional<QString> &email)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setCurrentUserEmail");
    return compared([email](const LocalSettings &s) { return s.currentUserEmail == email; },
                    [](const LocalSettings &) { return kPrefix + QStringLiteral("setCurrentUserEmail: No change"); },
                    [email](const LocalSettings &) {
                        return kPrefix + QStringLiteral("setCurrentUserEmail: -> ") + textValue(email);
                    },
                    [email](const LocalSettings &s) { return s.copyWith({.currentUserEmail = email}); });
}

QFuture<void> LocalSettingsRepositoryImpl::setCurrentUserName(const std::optional<QString> &name)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setCurrentUserName");
    return compared([name](const LocalSettings &s) { return s.currentUserName == name; },
                    [](const LocalSettings &) { return kPrefix + QStringLiteral("setCurrentUserName: No change"); },
                    [name](const LocalSettings &) {
                        return kPrefix + QStringLiteral("setCurrentUserName: -> ") + textValue(name);
                    },
                    [name](const LocalSettings &s) { return s.copyWith({.currentUserName = name}); });
}

// Runs as two changes, one after the other: the first stores the id, the second resets the saved
// feature states. Going from "org1" to "org2" does both; asking for "org1" again ends after the
// first with the states untouched.
QFuture<void> LocalSettingsRepositoryImpl::setCurrentOrganizationId(const std::optional<QString> &organizationId)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setCurrentOrganizationId");
    foundation::LoggerPtr logger = m_logger;
    // The bool is kept here and not dropped through done(), because the next step depends on it.
    QFuture<bool> written = change([logger, organizationId](const LocalSettings &s) -> std::optional<LocalSettings> {
        if (s.currentOrganizationId == organizationId) {
            logger->debug(kPrefix + QStringLiteral("setCurrentOrganizationId: No change (already ") +
                          textValue(organizationId) + u')');
            return std::nullopt;
        }
        logger->info(kPrefix + QStringLiteral("setCurrentOrganizationId: ") +
                     arrow(textValue(s.currentOrganizationId), textValue(organizationId)));
        return s.copyWith({.currentOrganizationId = organizationId});
    });
    // The saved feature states belong to the organisation they were made in.
    LocalSettingsServicePtr service = m_service;
    // The continuation yields a future of its own, and unwrap() flattens the two, so the caller's
    // future finishes only after the reset has. If storing the id fails, the continuation does not
    // run and that failure is what the caller gets.
    return written
        .then(QtFuture::Launch::Sync,
              [service, logger](bool changed) {
                  // Goes to the service directly, since change() would need this, which may be
                  // gone by now. An exception thrown here is caught by the continuation and ends
                  // up in the returned future.
                  return changed ? done(service->modifySettings(resetChange(logger))) : QtFuture::makeReadyFuture();
              })
        .unwrap();
}

// Fills a gap and leaves an existing choice alone: with none or "" stored, "org1" is taken; with
// "org1" stored, "org2" is ignored without a log line. Unlike setCurrentOrganizationId(), it does
// not reset the saved feature states.
QFuture<void> LocalSettingsRepositoryImpl::setCurrentOrganizationIdWhenNotSet(const std::optional<QString> &organizationId)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setCurrentOrganizationIdWhenNotSet");
    foundation::LoggerPtr logger = m_logger;
    return done(change([logger, organizationId](const LocalSettings &s) -> std::optional<LocalSettings> {
        // Presence is tested first, so isEmpty() is not called on an absent id.
        if (s.currentOrganizationId && !s.currentOrganizationId->isEmpty())
            return std::nullopt;
        logger->info(kPrefix + QStringLiteral("setCurrentOrganizationIdWhenNotSet: Setting currentOrganizationId=") +
                     textValue(organizationId));
        return s.copyWith({.currentOrganizationId = organizationId});
    }));
}

// Alters the flag alone; the session and the migration flag stay as they are. isLocalOnly() gives
// the reverse of this value.
QFuture<void> LocalSettingsRepositoryImpl::setSyncEnabled(bool enabled)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setSyncEnabled");
    return always(
        [enabled](const LocalSettings &s) {
            return kPrefix + QStringLiteral("setSyncEnabled: ") + arrow(textValue(s.isSyncEnabled), textValue(enabled));
        },
        [enabled](const LocalSettings &s) { return s.copyWith({.isSyncEnabled = enabled}); });
}

// Only records the flag; no migration is started from here.
QFuture<void> LocalSettingsRepositoryImpl::setNeedsMigration(bool needsMigration)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setNeedsMigration");
    return always(
        [needsMigration](const LocalSettings &s) {
            return kPrefix + QStringLiteral("setNeedsMigration: ") +
                   arrow(textValue(s.needsMigration), textValue(needsMigration));
        },
        [needsMigration](const LocalSettings &s) { return s.copyWith({.needsMigration = needsMigration}); });
}

QFuture<void> LocalSettingsRepositoryImpl::setHasCompletedLocalSetup(bool completed)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setHasCompletedLocalSetup");
    return always(
        [completed](const LocalSettings &s) {
            return kPrefix + QStringLiteral("setHasCompletedLocalSetup: ") +
                   arrow(textValue(s.hasCompletedLocalSetup), textValue(completed));
        },
        [completed](const LocalSettings &s) { return s.copyWith({.hasCompletedLocalSetup = completed}); });
}

QFuture<void> LocalSettingsRepositoryImpl::setThemeMode(AppThemeMode mode)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setThemeMode");
    return compared([mode](const LocalSettings &s) { return s.themeMode == mode; },
                    [](const LocalSettings &) { return kPrefix + QStringLiteral("setThemeMode: No change"); },
                    [mode](const LocalSettings &s) {
                        return kPrefix + QStringLiteral("setThemeMode: ") + arrow(textValue(s.themeMode), textValue(mode));
                    },
                    [mode](const LocalSettings &s) { return s.copyWith({.themeMode = mode}); });
}

QFuture<void> LocalSettingsRepositoryImpl::setLocale(const std::optional<QString> &languageCode)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setLocale");
    return compared([languageCode](const LocalSettings &s) { return s.locale == languageCode; },
                    [](const LocalSettings &) { return kPrefix + QStringLiteral("setLocale: No change"); },
                    [languageCode](const LocalSettings &s) {
                        // The word "system" is for the log alone. What is stored for it is the
                        // absent value.
                        return kPrefix + QStringLiteral("setLocale: ") +
                               arrow(textValue(s.locale), languageCode.value_or(QStringLiteral("system")));
                    },
                    [languageCode](const LocalSettings &s) { return s.copyWith({.locale = languageCode}); });
}

// Stores the crash reporting choice and nothing more. The analytics choice is separate and has no
// setter of its own; it changes through update() or set().
QFuture<void> LocalSettingsRepositoryImpl::setCrashlyticsEnabled(bool enabled)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setCrashlyticsEnabled");
    return compared([enabled](const LocalSettings &s) { return s.isCrashlyticsEnabled == enabled; },
                    [](const LocalSettings &) { return kPrefix + QStringLiteral("setCrashlyticsEnabled: No change"); },
                    [enabled](const LocalSettings &s) {
                        return kPrefix + QStringLiteral("setCrashlyticsEnabled: ") +
                               arrow(textValue(s.isCrashlyticsEnabled), textValue(enabled));
                    },
                    [enabled](const LocalSettings &s) { return s.copyWith({.isCrashlyticsEnabled = enabled}); });
}

// A stored none equals neither true nor false, so a first answer of false is still a change: none
// becomes false and is stored. Only a second false is skipped.
QFuture<void> LocalSettingsRepositoryImpl::setLocalOrganizationDoesVerification(bool doesVerification)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setLocalOrganizationDoesVerification");
    return compared(
        [doesVerification](const LocalSettings &s) { return s.localOrganizationDoesVerification == doesVerification; },
        [](const LocalSettings &) {
            return kPrefix + QStringLiteral("setLocalOrganizationDoesVerification: No change");
        },
        [doesVerification](const LocalSettings &s) {
            return kPrefix + QStringLiteral("setLocalOrganizationDoesVerification: ") +
                   arrow(textValue(s.localOrganizationDoesVerification), textValue(doesVerification));
        },
        [doesVerification](const LocalSettings &s) {
            return s.copyWith({.localOrganizationDoesVerification = doesVerification});
        });
}

// Shared and unique types keep separate view modes, so this leaves the one for unique types as it
// is.
QFuture<void> LocalSettingsRepositoryImpl::setShowSharedInstanceTypeView(InstancesTypeViewMode mode)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setShowSharedInstanceTypeView");
    return compared([mode](const LocalSettings &s) { return s.showSharedInstanceTypeView == mode; },
                    [](const LocalSettings &) {
                        return kPrefix + QStringLiteral("setShowSharedInstanceTypeView: No change");
                    },
                    [mode](const LocalSettings &s) {
                        return kPrefix + QStringLiteral("setShowSharedInstanceTypeView: ") +
                               arrow(textValue(s.showSharedInstanceTypeView), textValue(mode));
                    },
                    [mode](const LocalSettings &s) { return s.copyWith({.showSharedInstanceTypeView = mode}); });
}

QFuture<void> LocalSettingsRepositoryImpl::setShowUniqueInstanceTypeView(InstancesTypeViewMode mode)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::setShowUniqueInstanceTypeView");
    return compared([mode](const LocalSettings &s) { return s.showUniqueInstanceTypeView == mode; },
                    [](const LocalSettings &) {
                        return kPrefix + QStringLiteral("setShowUniqueInstanceTypeView: No change");
                    },
                    [mode](const LocalSettings &s) {
                        return kPrefix + QStringLiteral("setShowUniqueInstanceTypeView: ") +
                               arrow(textValue(s.showUniqueInstanceTypeView), textValue(mode));
                    },
                    [mode](const LocalSettings &s) { return s.copyWith({.showUniqueInstanceTypeView = mode}); });
}

// Runs the same change that follows a switch of organisation, here on request and whatever the
// states hold.
QFuture<void> LocalSettingsRepositoryImpl::reset()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::reset");
    return done(change(resetChange(m_logger)));
}

// Makes the change without running it, so that reset() and the continuation in
// setCurrentOrganizationId() share one definition. The logger comes as an argument because the
// continuation has no repository to take it from.
LocalSettingsRepositoryImpl::Change LocalSettingsRepositoryImpl::resetChange(foundation::LoggerPtr logger)
{
    return [logger](const LocalSettings &s) {
        // Logged before the copy is made, so the line shows the states about to be dropped.
        logger->info(kPrefix + QStringLiteral("reset: ") + s.toString());
        // Fields not named here, such as the session and the organisation id, keep their values.
        // Designated initialisers must follow the order in which Changes declares its fields, so a
        // new entry has to go in at its declared place.
        return std::optional<LocalSettings>(s.copyWith({
            .itemsFilter = ItemsFilter{},
            .itemCreationState = ItemCreationState{},
            .printingFormatState = PrintingFormatState{},
            .scannedItemsState = ScannedItemsState{},
            .verificationState = VerificationState{},
        }));
    };
}

// Returns to "not chosen", which differs from storing false:
// getLocalOrganizationDoesVerification() then gives none.
QFuture<void> LocalSettingsRepositoryImpl::clearLocalOrganizationSettings()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsRepository::clearLocalOrganizationSettings");
    return always([](const LocalSettings &) { return kPrefix + QStringLiteral("clearLocalOrganizationSettings"); },
                  [](const LocalSettings &s) {
                      // The empty optional is itself a given value and clears the field. Leaving
                      // the field out would keep the stored choice.
                      return s.copyWith({.localOrganizationDoesVerification = std::optional<bool>()});
                  });
}

} // namespace tovrik
