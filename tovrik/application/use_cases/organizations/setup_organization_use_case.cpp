/*
 * Creates an organisation, or brings an already created one up to date, then fills it with
 * template rows once its own row has reached the local database. Both starting points feed the
 * same seeding step, which waits by polling, reads what is already stored and seeds only the
 * missing kind of row. From the moment an organisation exists, failures are wrapped together with
 * it, so that a repeated call can resume from there. The polling carries its start time from round
 * to round and keeps no other state.
 */
#include "tovrik/application/use_cases/organizations/setup_organization_use_case.h"

#include "tovrik/application/use_cases/account/auth_use_case_tasks.h"
#include "tovrik/core/timeout_exception.h"
#include "tovrik/domain/text/organization_validators.h"

#include "foundation/futures.h"

#include <QCoreApplication>

namespace tovrik {

namespace {

// One round of the polling: check, give up or sleep, then call itself again with the same
// `started`. With an interval of 200 ms and a limit of 10 s, a row that appears after 500 ms is
// found by the check at about 600 ms. A failing check ends the chain, since the continuations that
// take a plain value are skipped on failure.
QFuture<void> checkUntilSynced(const QString &organizationId, OrganizationRepositoryPtr repository, DelayerPtr delayer,
                               std::chrono::milliseconds interval, std::chrono::milliseconds limit, foundation::DateTime started)
{
    // The application object as context makes the continuation run in its thread, which needs a
    // running event loop. Each continuation returns a future itself, and `unwrap` flattens the
    // nesting.
    return repository->exists(organizationId)
        .then(QCoreApplication::instance(),
              [=](bool exists) -> QFuture<void> {
                  // Tested before the time limit, so a row found by the last check counts even
                  // when the limit has passed meanwhile.
                  if (exists)
                      return QtFuture::makeReadyFuture();
                  // The time comes from the same object that does the waiting, so a substituted
                  // delayer controls both. Compared in microseconds: 10 s is 10000000, and an
                  // elapsed 9999999 still allows one more round, so the total can exceed the limit
                  // by an interval and a check.
                  const std::int64_t elapsed = delayer->clock().now().microsecondsSinceEpoch() - started.microsecondsSinceEpoch();
                  if (elapsed >= std::chrono::duration_cast<std::chrono::microseconds>(limit).count()) {
                      // Whole seconds, for the message only: a limit of 1500 ms reads as 1s.
                      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
                      throw TimeoutException(
                          QStringLiteral("Organization %1 did not sync within %2s").arg(organizationId).arg(seconds), limit);
                  }
                  return delayer->delay(interval)
                      .then(QCoreApplication::instance(),
                            [=] { return checkUntilSynced(organizationId, repository, delayer, interval, limit, started); })
                      .unwrap();
              })
        .unwrap();
}

} // namespace

QFuture<void> waitForOrganizationSync(const QString &organizationId, OrganizationRepositoryPtr repository, DelayerPtr delayer,
                                      std::chrono::milliseconds interval, std::chrono::milliseconds limit)
{
    // Read once, before the delayer is moved away in the next statement; reading it in each round
    // would restart the limit.
    const foundation::DateTime started = delayer->clock().now();
    return checkUntilSynced(organizationId, std::move(repository), std::move(delayer), interval, limit, started);
}

SetupOrganizationUseCase::SetupOrganizationUseCase(std::shared_ptr<const CreateOrganizationApiUseCase> createOrganization,
                                                   std::shared_ptr<const UpdateOrganizationApiUseCase> updateOrganization,
                                                   std::shared_ptr<const SeedOrganizationLabels> seedLabels,
                                                   std::shared_ptr<const SeedOrganizationItems> seedItems,
                                                   OrganizationRepositoryPtr organizationRepository, DelayerPtr delayer)
    : m_createOrganization(std::move(createOrganization)),
      m_updateOrganization(std::move(updateOrganization)),
      m_seedLabels(std::move(seedLabels)),
      m_seedItems(std::move(seedItems)),
      m_organizationRepository(std::move(organizationRepository)),
      m_delayer(std::move(delayer))
{
}

// Compares the organisation with the form and passes on only what differs. For a created "Depot"
// without verification and a form saying "Depot" with verification, the name goes as nullopt and
// the switch as true. When both match, the backend is not called.
AuthTask<Organization> SetupOrganizationUseCase::updatedToForm(const Organization &created, const QString &name, bool doesVerification) const
{
    const std::optional<QString> newName = created.name != name ? std::optional<QString>(name) : std::nullopt;
    const std::optional<bool> newVerification = created.doesVerification != doesVerification ? std::optional<bool>(doesVerification) : std::nullopt;
    if (!newName && !newVerification)
        return foundation::rightTask<AuthErrorPtr, Organization>(created);
    // A failed update leaves the organisation as created: the next press tries again.
    return foundation::mapFailure(m_updateOrganization->call(created.id, newName, newVerification), [created](const AuthErrorPtr &cause) -> AuthErrorPtr {
        return std::make_shared<const IncompleteOrganizationSetupError>(created, cause);
    });
}

AuthTask<Organization> SetupOrganizationUseCase::call(bool doesVerification, const QString &name, const SeedColorScheme &colorScheme,
                                                      TranslationsPtr translations, UsageType usageType,
                                                      const std::optional<Organization> &created) const
{
    // Local copies let the seeding lambda own what it uses, so it does not refer to this object
    // when it runs later.
    const auto seedLabels = m_seedLabels;
    const auto seedItems = m_seedItems;
    const OrganizationRepositoryPtr organizations = m_organizationRepository;
    const DelayerPtr delayer = m_delayer;
    const auto seedInto = [=](const Organization &organization) -> AuthTask<Organization> {
        // Answers without waiting for synchronisation, so the organisation's row need not be in
        // the local database yet.
        if (usageType == UsageType::empty)
            return foundation::rightTask<AuthErrorPtr, Organization>(organization);
        const QString id = organization.id;
        // The order matters: the stored rows are read only after the organisation's row has
        // arrived, and they decide what is seeded. If an earlier call stored the labels but failed
        // on the items, `stored.labels` is filled and `hasItems` is false, so the stored labels
        // are reused and the items are generated from them.
        const AuthTask<Organization> seeding = guardedAuthStep<Organization>([=] {
            return waitForOrganizationSync(id, organizations, delayer)
                .then(QCoreApplication::instance(), [=] { return organizations->storedTemplateRows(id); })
                .unwrap()
                .then(QCoreApplication::instance(),
                      [=](const StoredTemplateRows &stored) {
                          // A repeated set-up keeps what an earlier one stored: labels are seeded
                          // only into an organisation without labels, items only without items.
                          QFuture<QList<Label>> labels = stored.labels.isEmpty()
                              ? seedLabels->call(id, colorScheme, translations, usageType)
                              : foundation::readyFuture(stored.labels);
                          // Taken from the same reading as the labels, before anything is seeded
                          // in this call.
                          const bool hasItems = stored.hasItems;
                          return labels
                              .then(QCoreApplication::instance(),
                                    [=](const QList<Label> &seeded) {
                                        return hasItems ? QtFuture::makeReadyFuture() : seedItems->call(seeded, id, translations, usageType);
                                    })
                              .unwrap();
                      })
                .unwrap()
                .then(QtFuture::Launch::Sync, [organization] { return organization; });
        });
        // Carries the organisation this step was given, which after a successful update is the
        // updated one, so the next call compares the form with its current values.
        return foundation::mapFailure(seeding, [organization](const AuthErrorPtr &cause) -> AuthErrorPtr {
            return std::make_shared<const IncompleteOrganizationSetupError>(organization, cause);
        });
    };
    // No slug is made on this path: the update receives only the id, the name and the verification
    // switch.
    if (created)
        return foundation::bindRight(updatedToForm(*created, name, doesVerification), seedInto);
    // A failed creation is passed on unwrapped, because there is no organisation to hand back yet.
    const QString slug = OrganizationValidators::slugFromName(name);
    return foundation::bindRight(m_createOrganization->call(doesVerification, name, slug), seedInto);
}

} // namespace tovrik
