#include "tovrik/application/services/changelog_tracker.h"

namespace tovrik {

struct ChangelogTracker::Context {
    ChangelogRepositoryPtr repository;
    LoggingServicePtr loggingService;
    std::function<QString()> currentUserId;
    std::function<std::optional<QString>()> currentUserName;
    std::shared_ptr<const foundation::Clock> clock;
};

std::optional<QString> ChangelogTracker::DeletedValue::toText() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto *number = std::get_if<qint64>(&m_value))
        return QString::number(*number);
    if (const auto *list = std::get_if<QStringList>(&m_value))
        return u'[' + list->join(QStringLiteral(", ")) + u']';
    return std::nullopt;
}

ChangelogTracker::ChangelogTracker(ChangelogRepositoryPtr repository, LoggingServicePtr loggingService,
                                   std::function<QString()> currentUserId, std::function<std::optional<QString>()> currentUserName,
                                   std::shared_ptr<const foundation::Clock> clock)
    : m_context(std::make_shared<const Context>(Context{std::move(repository), std::move(loggingService), std::move(currentUserId),
                                                        std::move(currentUserName),
                                                        clock ? std::move(clock) : foundation::Clock::system()}))
{
}

QFuture<void> ChangelogTracker::trackCreation(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                                              ChangelogModificationType modificationType) const
{
    return trackBulkCreation({ChangeRecord{changes, elementId}}, elementType, modificationType);
}

QFuture<void> ChangelogTracker::trackBulkCreation(const QList<ChangeRecord> &, ChangelogElementType, ChangelogModificationType) const
{
    return QtFuture::makeReadyFuture();
}

QFuture<void> ChangelogTracker::trackUpdate(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                                            ChangelogModificationType modificationType) const
{
    return trackBulkUpdate(elementType, {ChangeRecord{changes, elementId}}, modificationType);
}

QFuture<void> ChangelogTracker::trackBulkUpdate(ChangelogElementType, const QList<ChangeRecord> &, ChangelogModificationType) const
{
    return QtFuture::makeReadyFuture();
}

QFuture<void> ChangelogTracker::trackDeletion(const DeletedData &deletedData, const QString &elementId, ChangelogElementType elementType) const
{
    return trackBulkDeletion({DeletionRecord{deletedData, elementId}}, elementType);
}

QFuture<void> ChangelogTracker::trackBulkDeletion(const QList<DeletionRecord> &, ChangelogElementType) const
{
    return QtFuture::makeReadyFuture();
}

QFuture<void> ChangelogTracker::trackPrinting(const PrintedItems &, const QString &, const QString &) const
{
    return QtFuture::makeReadyFuture();
}

} // namespace tovrik
