#pragma once

#include "replivo/sync/isolate_result.h"
#include "replivo/sync/message_port.h"
#include "replivo/sync/power_sync_credentials.h"
#include "replivo/sync/sync_event.h"
#include "replivo/sync/sync_status.h"

#include "foundation/logging/log_record.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The messages between the main side and the sync worker. Each is a QVariantList whose first
// element is the message's name; the further elements are copied values:
//
//   worker to main   "init" [worker port]          "getCredentialsCached" [reply port]
//                    "prefetchCredentials" [reply port, invalidate]     "uploadCrud" [reply port]
//                    "status" [SyncStatus]         "log" [LogRecord]
//   main to worker   "update"   "changed_subscriptions" [QList<StreamSubscription>]   "close"
//
// Either end ignores a message of another shape.

Q_DECLARE_METATYPE(replivo::SyncStatus)
Q_DECLARE_METATYPE(foundation::LogRecord)
Q_DECLARE_METATYPE(std::optional<replivo::PowerSyncCredentials>)
Q_DECLARE_METATYPE(QList<replivo::StreamSubscription>)

namespace replivo::messages {

template <typename... Elements>
QVariant make(const QString &name, const Elements &...elements)
{
    return QVariant(QVariantList{QVariant(name), QVariant::fromValue(elements)...});
}

// The message's name and elements, or nothing when it is not a list headed by a text.
inline std::optional<std::pair<QString, QVariantList>> split(const QVariant &message)
{
    if (message.metaType() != QMetaType::fromType<QVariantList>())
        return std::nullopt;
    QVariantList elements = message.toList();
    if (elements.isEmpty() || elements.first().metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString name = elements.takeFirst().toString();
    return std::make_pair(name, elements);
}

// Element `index` as a T, or nothing when it is missing or of another type.
template <typename T>
std::optional<T> element(const QVariantList &elements, qsizetype index)
{
    if (index >= elements.size() || elements.at(index).metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return elements.at(index).value<T>();
}

} // namespace replivo::messages
