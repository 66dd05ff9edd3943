#pragma once

#include <QFuture>
#include <QString>

class QWidget;

namespace tovrik {

// In a bar at the top of `context`'s window: that the settings could not be read and were reset,
// and where the unreadable file was kept (`keptAside`; empty when it held nothing).
QFuture<void> showSettingsReset(QWidget *context, const QString &keptAside);

// In a bar at the top of `context`'s window, until the user closes it: that the data file `file`
// is damaged, that nothing more is saved into it, and what the user can do.
QFuture<void> showRegisterDamaged(QWidget *context, const QString &file);

} // namespace tovrik
