#pragma once

#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/domain/status/status_enums.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"
#include "tovrik/infrastructure/seed_data/seed_color_scheme.h"

#include <QFuture>

namespace tovrik {

// The template labels of a usage type, written into a new organisation in one batch that keeps
// their organisation id. Logged as "Seed organization <id> with UsageType.<type> labels".
// Completes with the labels (none for a type without template labels); fails when storing fails.
class SeedOrganizationLabels {
public:
    SeedOrganizationLabels(LabelsRepositoryPtr labelsRepository, UseCaseLogger logger)
        : m_labelsRepository(std::move(labelsRepository)), m_logger(std::move(logger))
    {
    }

    QFuture<QList<Label>> call(const QString &organizationId, const SeedColorScheme &colorScheme, TranslationsPtr translations,
                               UsageType usageType) const;

private:
    LabelsRepositoryPtr m_labelsRepository;
    UseCaseLogger m_logger;
};

// The template items of a usage type, linked to the seeded labels, written in one batch.
// Logged as "Seed organization <id> with UsageType.<type> items"; fails when storing fails.
class SeedOrganizationItems {
public:
    SeedOrganizationItems(ItemsRepositoryPtr itemsRepository, UseCaseLogger logger)
        : m_itemsRepository(std::move(itemsRepository)), m_logger(std::move(logger))
    {
    }

    QFuture<void> call(const QList<Label> &labels, const QString &organizationId, TranslationsPtr translations,
                       UsageType usageType) const;

private:
    ItemsRepositoryPtr m_itemsRepository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
