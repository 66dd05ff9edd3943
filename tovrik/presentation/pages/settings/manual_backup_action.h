#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tovrik {

// The settings page's manual backup: exports all data as a ZIP of CSV files and offers it in the
// save-file dialog as "ordova_backup_<yyyy-MM-dd_HH-mm>.zip". One export at a time: a call while
// one runs does nothing. The exporting flag lives with the host view (this object is its child);
// it clears as soon as the export has ended (saving is not waited for). Flash bars (the saved
// file's "Data exported successfully", a failed export's "Failed to export data") show only while
// the host is still there; a backup whose host has gone still saves its file.
class ManualBackupAction : public QObject {
    Q_OBJECT
public:
    explicit ManualBackupAction(QWidget *host);

    bool isExporting() const { return m_exporting; }
    // Runs the backup (the settings row's tap).
    void operator()();

signals:
    // The exporting flag changed: the row shows "Exporting data..." with a spinner while it is set.
    void exportingChanged(bool exporting);

private:
    void setExporting(bool exporting);

    QPointer<QWidget> m_host;
    bool m_exporting = false;
};

} // namespace tovrik
