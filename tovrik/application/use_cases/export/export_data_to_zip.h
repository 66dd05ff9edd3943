#pragma once

#include "tovrik/domain/export/export_service.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/domain/repositories/member_user_repository.h"
#include "tovrik/domain/repositories/organization_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include "foundation/clock.h"

#include <QByteArray>

namespace tovrik {

// The backup: every organisation, and of the current organisation its items, labels, item-label
// links, members and newest change entries, written as one archive. Only reads.
class ExportDataToZip {
public:
    static constexpr int kChangelogLimit = 10000;

    struct Repositories {
        OrganizationRepositoryPtr organizations;
        ItemsRepositoryPtr items;
        LabelsRepositoryPtr labels;
        ChangelogRepositoryPtr changelogs;
        ItemsLabelsRepositoryPtr itemLabels;
        MemberUserRepositoryPtr members;
    };

    // `organizationId` is the current organisation (empty when none: no members are gathered).
    ExportDataToZip(ExportServicePtr service, Repositories repositories, QString organizationId, UseCaseLogger logger,
                    std::shared_ptr<const foundation::Clock> clock = nullptr);

    // The archive's bytes; any failure is logged and answered as a RepositoryDatabaseError.
    foundation::TaskEither<RepositoryErrorPtr, QByteArray> call() const;

private:
    ExportServicePtr m_service;
    Repositories m_repositories;
    QString m_organizationId;
    UseCaseLogger m_logger;
    std::shared_ptr<const foundation::Clock> m_clock;
};

} // namespace tovrik
