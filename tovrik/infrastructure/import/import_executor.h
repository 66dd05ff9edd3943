#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/import/import_result.h"
#include "tovrik/domain/import/import_state.h"
#include "tovrik/domain/repositories/import_repository.h"

#include "foundation/clock.h"
#include "foundation/logging/logger.h"
#include "foundation/random_source.h"
#include "foundation/task.h"

#include <functional>
#include <memory>

namespace replivo {
class PowerSyncDatabase;
}

namespace tovrik {

class ChangelogRepositoryImpl;
class ItemsLabelsRepositoryImpl;
class ItemsRepositoryImpl;
class LabelsRepositoryImpl;

// Writes the valid rows of a validated import, with one change entry per created element, in one
// write transaction: stored whole or not at all. The rows are written through the repositories'
// own row functions, so they are stamped exactly as the repositories' creates stamp them.
class ImportExecutor {
public:
    struct Repositories {
        std::shared_ptr<const LabelsRepositoryImpl> labels;
        std::shared_ptr<const ItemsRepositoryImpl> items;
        std::shared_ptr<const ChangelogRepositoryImpl> changelogs;
        std::shared_ptr<const ItemsLabelsRepositoryImpl> itemLabels;
    };

    ImportExecutor(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                   std::function<QString()> userId, std::function<std::optional<QString>()> userName, Repositories repositories,
                   std::shared_ptr<foundation::RandomSource> random, std::shared_ptr<const foundation::Clock> clock);

    // `progress` is called on the database's write thread, (k, total) right after row k is written.
    foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeItemsImport(ImportProgressCallback progress,
                                                                               const ImportState &state) const;
    // Parents before their children. A row naming a parent is written only below a stored label
    // or one created earlier in the run; otherwise (its parent was removed from the file or from
    // the register after validation) it is skipped.
    foundation::TaskEither<RepositoryErrorPtr, ImportResult> executeLabelsImport(ImportProgressCallback progress,
                                                                                const ImportState &state) const;

    // Every row once, each after the row of its parent key when that is among them, else in file
    // order.
    static QList<ImportLabelRow> sortLabelsByDependency(const QList<ImportLabelRow> &rows);

private:
    Changelog buildItemChangelog(const Item &item, const QString &userId, const std::optional<QString> &userName,
                                 const foundation::DateTime &now) const;
    Changelog buildLabelChangelog(const Label &label, const QString &userId, const std::optional<QString> &userName,
                                  const foundation::DateTime &now) const;
    Changelog createdEntry(ChangelogElementType elementType, const QString &elementId, const ChangeData &data, const QString &userId,
                           const std::optional<QString> &userName, const foundation::DateTime &now) const;
    int randomIndex(qsizetype size) const;

    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    foundation::LoggerPtr m_logger;
    std::function<QString()> m_userId;
    std::function<std::optional<QString>()> m_userName;
    Repositories m_repositories;
    std::shared_ptr<foundation::RandomSource> m_random;
    std::shared_ptr<const foundation::Clock> m_clock;
    QList<int> m_iconCodes;
};

} // namespace tovrik
