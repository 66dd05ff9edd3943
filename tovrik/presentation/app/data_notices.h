#pragma once

#include "foundation/whole_file.h"

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace tovrik {

// In a bar at the top of `context`'s window: that the settings could not be read and were reset,
// and where the unreadable file was kept (`keptAside`; empty when it held nothing).
QFuture<void> showSettingsReset(QWidget *context, const QString &keptAside);

// In a bar at the top of `context`'s window, until the user closes it: that the data file `file`
// is damaged, that nothing more is saved into it, and what the user can do.
QFuture<void> showRegisterDamaged(QWidget *context, const QString &file);

// In a bar at the top of `context`'s window: that the settings could not be saved, why (`cause`,
// else the system's words in `reason`), and that the changes hold until the program ends.
QFuture<void> showSettingsNotSaved(QWidget *context, std::optional<foundation::FileWriteCause> cause, const QString &reason);

} // namespace tovrik
