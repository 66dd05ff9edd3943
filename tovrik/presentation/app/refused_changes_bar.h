#pragma once

#include <QFuture>
#include <QStringList>

class QWidget;

namespace tovrik {

// Tells the user that the server refused `changes` of their changes (to the items and labels
// `names`) and that they were undone: a warning bar at the top of `context`'s window naming at
// most three of them.
QFuture<void> showRefusedChanges(QWidget *context, qsizetype changes, const QStringList &names);

} // namespace tovrik
