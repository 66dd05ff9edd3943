#pragma once

#include "tovrik_ui/components/data/c_drop_zone.h"

#include <QStringList>
#include <QWidget>

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class ConsumerView;
class CMultiToggleButton;
} // namespace tovrik_ui

namespace tovrik {

class FileDropTarget;
struct ImportState;

// The first step of the bulk-insert wizard: the drop area (a file dropped on it or picked by a tap
// is read into the import state and validated), the expected format of the chosen type as a table
// or as CSV text, the column guide and the button that saves the example file.
class BulkInsertSelectFileStep : public QWidget {
    Q_OBJECT
public:
    explicit BulkInsertSelectFileStep(foundation::ProviderContainer &container, QWidget *parent = nullptr);
    ~BulkInsertSelectFileStep() override;

    bool isProcessing() const { return m_processing; }
    bool isDragging() const { return m_dragging; }
    bool showsCsv() const { return m_showCsv; }
    tovrik_ui::CDropZone *dropZone() const { return m_dropZone; }
    FileDropTarget *dropTarget() const { return m_dropTarget; }
    // What the drop area shows now.
    const tovrik_ui::CDropZone::Options &dropZoneOptions() const { return m_zoneOptions; }

    // What a tap on the drop area runs: the file dialog, then the picked file.
    void pickFile();
    // What a drop runs: the first path's file is read and imported.
    void handleDroppedFiles(const QStringList &paths);
    // Saves the example of the current type in the current language.
    void downloadExampleCsv();

signals:
    // A file was read and validated (or failed): the end of processing.
    void processingFinished();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Checks the name and the size of a picked or dropped file, then reads it off the UI thread
    // and imports it, with the drop area processing meanwhile.
    void importFile(const QString &path, const QString &name, qint64 size);
    // Parses the bytes, validates them when they parsed, reports a failure; clears processing.
    void importBytes(const QByteArray &bytes, const QString &fileName);
    void refuseTooLarge();
    bool acceptsName(const QString &fileName);
    void showImportFailed(const std::shared_ptr<const class RepositoryError> &error);
    void setProcessing(bool processing);
    void refreshDropZone();
    void setShowCsv(bool showCsv);

    foundation::ProviderContainer &m_container;
    tovrik_ui::CDropZone *m_dropZone;
    FileDropTarget *m_dropTarget;
    tovrik_ui::CMultiToggleButton *m_formatToggle;
    tovrik_ui::ConsumerView *m_example;
    QWidget *m_scrolled;
    tovrik_ui::CDropZone::Options m_zoneOptions;
    bool m_processing = false;
    bool m_showCsv = false;
    bool m_dragging = false;
};

} // namespace tovrik
