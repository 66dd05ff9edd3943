#pragma once

#include "tovrik/application/use_cases/organizations/organization_api_use_cases.h"
#include "tovrik/application/use_cases/organizations/seed_organization_template.h"
#include "tovrik/core/delayer.h"
#include "tovrik/domain/repositories/organization_repository.h"

#include <chrono>

namespace tovrik {

// A set-up that failed after the backend had created the organisation. It reads and logs as its
// cause (AuthUnexpectedError) and keeps the created organisation for a repeated call.
class IncompleteOrganizationSetupError final : public AuthError {
public:
    IncompleteOrganizationSetupError(Organization created, AuthErrorPtr cause) : m_created(std::move(created)), m_cause(std::move(cause)) {}
    DynamicErrorMessage errorMessage(const Translations &translations) const override { return m_cause->errorMessage(translations); }
    QString toString() const override { return m_cause->toString(); }
    const Organization &created() const { return m_created; }
    const AuthErrorPtr &cause() const { return m_cause; }

private:
    Organization m_created;
    AuthErrorPtr m_cause;
};

// Creates an organisation at the backend (its slug made from the name) and, unless the usage
// type is empty, waits until synchronisation has brought its row into the local database and
// seeds the usage type's template labels, then items, into it. The wait checks every 200 ms for at
// most 10 s. Any failure after the creation (the wait running out, a failed seeding) gives
// IncompleteOrganizationSetupError carrying the created organisation: handed back to `call`, it
// skips the creation, first updates the organisation's name and verification switch where they
// differ from the ones given now, and seeds only what the organisation does not hold yet, so a
// repeated press neither creates a second organisation nor meets its own slug as taken, nor drops
// what was changed between the presses. The answer is the organisation as stored.
class SetupOrganizationUseCase {
public:
    static constexpr std::chrono::milliseconds pollInterval{200};
    static constexpr std::chrono::seconds syncLimit{10};

    SetupOrganizationUseCase(std::shared_ptr<const CreateOrganizationApiUseCase> createOrganization,
                             std::shared_ptr<const UpdateOrganizationApiUseCase> updateOrganization,
                             std::shared_ptr<const SeedOrganizationLabels> seedLabels,
                             std::shared_ptr<const SeedOrganizationItems> seedItems, OrganizationRepositoryPtr organizationRepository,
                             DelayerPtr delayer = Delayer::system());

    // `created`: the organisation of an earlier call's IncompleteOrganizationSetupError.
    AuthTask<Organization> call(bool doesVerification, const QString &name, const SeedColorScheme &colorScheme,
                                TranslationsPtr translations, UsageType usageType,
                                const std::optional<Organization> &created = std::nullopt) const;

private:
    // The created organisation with the name and verification switch given now.
    AuthTask<Organization> updatedToForm(const Organization &created, const QString &name, bool doesVerification) const;

    std::shared_ptr<const CreateOrganizationApiUseCase> m_createOrganization;
    std::shared_ptr<const UpdateOrganizationApiUseCase> m_updateOrganization;
    std::shared_ptr<const SeedOrganizationLabels> m_seedLabels;
    std::shared_ptr<const SeedOrganizationItems> m_seedItems;
    OrganizationRepositoryPtr m_organizationRepository;
    DelayerPtr m_delayer;
};

// Completes once a row with the id is in the local database; fails with a TimeoutException
// "Organization <id> did not sync within 10s" when `limit` passes first, or with the failure of
// a check at once.
QFuture<void> waitForOrganizationSync(const QString &organizationId, OrganizationRepositoryPtr repository, DelayerPtr delayer,
                                      std::chrono::milliseconds interval = SetupOrganizationUseCase::pollInterval,
                                      std::chrono::milliseconds limit = SetupOrganizationUseCase::syncLimit);

} // namespace tovrik
