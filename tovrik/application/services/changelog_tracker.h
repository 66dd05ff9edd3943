#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/changelog/edit_history.h"
#include "tovrik/domain/value/ordered_map.h"

#include "foundation/providers/provider.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace foundation {
class Clock;
} // namespace foundation

namespace tovrik {

class ChangelogRepository;
class LocalSettingsRepository;
class LoggingService;

// Turns creations, updates, deletions, verifications and printing runs into change entries and
// stores them. Quick successive updates of one element merge into the element's entry of the last
// 300 seconds (when that entry is the current user's own and the update does not undo one of its
// changes); printing runs of one print mode within 300 seconds add up in one entry.
//
// Every operation answers a future that completes when the work is done and never fails: failures
// are only logged. An empty record list does nothing at all. Called on the main thread only (it
// reads the current user from the settings); callers continue there after a database write.
class ChangelogTracker;
using ChangelogTrackerPtr = std::shared_ptr<const ChangelogTracker>;

class ChangelogTracker {
public:
    // The changes of one created or updated element.
    struct ChangeRecord {
        ChangeData changes;
        QString elementId;
    };

    // A deleted element's last value of one field: none, a text, a number or a list of texts.
    class DeletedValue {
    public:
        DeletedValue() = default;
        DeletedValue(std::nullopt_t) {}
        DeletedValue(QString text) : m_value(std::move(text)) {}
        DeletedValue(const std::optional<QString> &text)
        {
            if (text)
                m_value = *text;
        }
        DeletedValue(int number) : m_value(qint64(number)) {}
        DeletedValue(qint64 number) : m_value(number) {}
        DeletedValue(QStringList list) : m_value(std::move(list)) {}

        // The stored text: a number's decimal digits, a text as it is, a list as "[a, b]".
        std::optional<QString> toText() const;

        friend bool operator==(const DeletedValue &, const DeletedValue &) = default;

    private:
        std::variant<std::monostate, QString, qint64, QStringList> m_value;
    };
    using DeletedData = OrderedMap<QString, DeletedValue>;

    // The last values of one deleted element.
    struct DeletionRecord {
        DeletedData deletedData;
        QString elementId;
    };

    // Item id (not its code) to the number of labels printed for it, in printing order.
    using PrintedItems = OrderedMap<QString, int>;

    // `currentUserId` answers the empty text and `currentUserName` none when no user is stored.
    ChangelogTracker(std::shared_ptr<ChangelogRepository> repository, std::shared_ptr<LoggingService> loggingService, std::function<QString()> currentUserId,
                     std::function<std::optional<QString>()> currentUserName, std::shared_ptr<const foundation::Clock> clock = nullptr);
    // The tracker that reads the current user from the settings repository.
    static ChangelogTrackerPtr overSettings(std::shared_ptr<ChangelogRepository> repository, std::shared_ptr<LoggingService> loggingService,
                                           std::shared_ptr<LocalSettingsRepository> settings, std::shared_ptr<const foundation::Clock> clock = nullptr);

    // The current user now: the author of an edit whose history its write carries (EditHistory).
    EditAuthor author() const;
    // A deleted element's last values as the changes of its deletion entry.
    static ChangeData deletionChanges(const DeletedData &deletedData);
    // A printing run's data as its entry holds it.
    static ChangeData printingRun(const PrintedItems &printedItems, const QString &labelSize, const QString &printMode);

    QFuture<void> trackCreation(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                                ChangelogModificationType modificationType = ChangelogModificationType::create) const;
    QFuture<void> trackBulkCreation(const QList<ChangeRecord> &records, ChangelogElementType elementType,
                                    ChangelogModificationType modificationType = ChangelogModificationType::create) const;
    QFuture<void> trackUpdate(const ChangeData &changes, const QString &elementId, ChangelogElementType elementType,
                              ChangelogModificationType modificationType = ChangelogModificationType::update) const;
    QFuture<void> trackBulkUpdate(ChangelogElementType elementType, const QList<ChangeRecord> &records,
                                  ChangelogModificationType modificationType = ChangelogModificationType::update) const;
    QFuture<void> trackDeletion(const DeletedData &deletedData, const QString &elementId, ChangelogElementType elementType) const;
    QFuture<void> trackBulkDeletion(const QList<DeletionRecord> &records, ChangelogElementType elementType) const;
    // `labelSize` and `printMode` are the texts the printing screen gives.
    QFuture<void> trackPrinting(const PrintedItems &printedItems, const QString &labelSize, const QString &printMode) const;

    // The tracker's collaborators, shared with the work still running after a call returned.
    struct Context;

private:
    std::shared_ptr<const Context> m_context;
};

// The tracker over the change-entry repository, the logging service and the stored current user.
extern const foundation::Provider<ChangelogTrackerPtr> changelogTrackerProvider;

} // namespace tovrik
