#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

namespace replivo {

// A subscribed sync stream (the application subscribes to none).
struct StreamSubscription {
    QString name;
    QString parameters;
    friend bool operator==(const StreamSubscription &, const StreamSubscription &) = default;
};

// The events the line handling of an iteration consumes, one at a time.
struct ConnectionEvent {
    enum Kind { established, end } kind;
    QString name() const { return kind == established ? QStringLiteral("established") : QStringLiteral("end"); }
};
// One line of the sync stream: UTF-8 text, or one BSON document.
struct ReceivedLine {
    QByteArray data;
    bool binary = false;
};
struct UploadCompleted {};
struct TokenRefreshComplete {};
struct AbortCurrentIteration {
    bool hideDisconnect = false;
};
struct HandleChangedSubscriptions {
    QList<StreamSubscription> subscriptions;
};

using SyncEvent = std::variant<ConnectionEvent, ReceivedLine, UploadCompleted, TokenRefreshComplete, AbortCurrentIteration,
                               HandleChangedSubscriptions>;

} // namespace replivo
