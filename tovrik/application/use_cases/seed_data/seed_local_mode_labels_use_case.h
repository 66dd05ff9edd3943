#pragma once

// The items repository first: it brings the value hashes in before the error texts declare theirs.
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"
#include "tovrik/infrastructure/seed_data/seed_color_scheme.h"

#include <QFuture>

#include <memory>
#include <stdexcept>

namespace tovrik {

class AppDatabase;

// A repository failure that ended a run, thrown so that the run's future fails with it.
class RepositoryFailureException : public std::runtime_error {
public:
    explicit RepositoryFailureException(RepositoryErrorPtr error)
        : std::runtime_error(error->toString().toStdString()), m_error(std::move(error))
    {
    }
    const RepositoryErrorPtr &error() const { return m_error; }

private:
    RepositoryErrorPtr m_error;
};

// Seeds a new local-only register once with the home template: its labels, then its five items,
// then marks the local setup complete. A register that holds anything is never added to: neither
// when the empty organisation has a label, nor when the synced tables or the local items hold
// rows (after a settings reset the record no longer tells a device that was synchronised).
//
// The repositories are bound to the empty organisation in local-only mode. A write that fails
// only because its rows are there already (a duplicate primary or unique key) is passed over;
// any other failure ends the run and leaves the setup open, so the next start tries again.
// Call on the user-interface thread; the steps continue there.
class SeedLocalModeLabelsUseCase {
public:
    SeedLocalModeLabelsUseCase(LabelsRepositoryPtr labelsRepository, ItemsRepositoryPtr itemsRepository,
                               LocalSettingsRepositoryPtr localSettingsRepository, UseCaseLogger logger,
                               std::shared_ptr<AppDatabase> database);

    // Completes once the run is over, or fails with the failure that ended it (a repository
    // failure as RepositoryFailureException).
    QFuture<void> call(const SeedColorScheme &colorScheme, TranslationsPtr translations) const;

    // Whether a write failure only reports rows that are stored already.
    static bool isDuplicateKeyFailure(const RepositoryErrorPtr &error);

private:
    QFuture<bool> registerHoldsRows() const;
    QFuture<void> seed(const SeedColorScheme &colorScheme, TranslationsPtr translations) const;

    LabelsRepositoryPtr m_labelsRepository;
    ItemsRepositoryPtr m_itemsRepository;
    LocalSettingsRepositoryPtr m_localSettingsRepository;
    UseCaseLogger m_logger;
    std::shared_ptr<AppDatabase> m_database;
};

using SeedLocalModeLabelsUseCasePtr = std::shared_ptr<const SeedLocalModeLabelsUseCase>;

} // namespace tovrik
