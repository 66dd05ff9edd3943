#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace foundation {
class Clock;
}

namespace tovrik {

// The backup of the settings: the archive of the register (ExportDataToZip), saved where the user
// chooses (fileSaverProvider) as "ordova_backup_<yyyy-MM-dd_HH-mm>.zip".
// - Nothing happens while `exporting` is true; otherwise `setExporting(true)` runs at once and
//   `setExporting(false)` once the export has failed or the saving has ended.
// - Success is shown only once a path was chosen and the file written; a cancelled save shows
//   nothing; a failed export or a failed write shows "exportFailed", and so does an exception,
//   which goes on to the global error handler (uncaughtErrorHandlerProvider).
// Flash bars show only while `host` exists; `setExporting` must cope with the host being gone.
void runManualBackup(QWidget *host, bool exporting, const std::function<void(bool)> &setExporting,
                     std::shared_ptr<const foundation::Clock> clock = nullptr);

} // namespace tovrik
