#pragma once

#include "tovrik/application/use_cases/export/export_data_to_zip.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/infrastructure/export/csv_export_service.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The backup export over a new CSV archive writer and the current organisation's repositories.
inline const foundation::Provider<std::shared_ptr<const ExportDataToZip>> exportDataToZipProvider(
    "exportDataToZipProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const ExportDataToZip>(
            std::make_shared<const CsvExportService>(),
            ExportDataToZip::Repositories{
                .organizations = ref.watch(organizationRepositoryProvider),
                .items = ref.watch(itemsRepositoryProvider),
                .labels = ref.watch(labelsRepositoryProvider),
                .changelogs = ref.watch(changelogRepositoryProvider),
                .itemLabels = ref.watch(itemsLabelsRepositoryProvider),
                .members = ref.watch(memberUserRepositoryProvider),
            },
            ref.watch(currentOrganizationIdProvider), newUseCaseLogger(ref));
    },
    {.dependencies = {organizationRepositoryProvider, itemsRepositoryProvider, labelsRepositoryProvider, changelogRepositoryProvider,
                      itemsLabelsRepositoryProvider, memberUserRepositoryProvider, loggingServiceProvider}});

} // namespace tovrik
