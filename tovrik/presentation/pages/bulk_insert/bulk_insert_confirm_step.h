#pragma once

#include "tovrik/domain/import/import_enums.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tovrik_ui {
class CProgressBar;
class ConsumerView;
} // namespace tovrik_ui

namespace tovrik {

// The third step of the bulk-insert wizard: what the import will create (a summary per kind of
// label, or the items), the import button and, while the import runs, its progress; once it has
// finished, the success page. `onLeave` is what the success page's button runs.
class BulkInsertConfirmStep : public QWidget {
    Q_OBJECT
public:
    explicit BulkInsertConfirmStep(std::function<void()> onLeave, QWidget *parent = nullptr);

    bool isImporting() const { return m_importing; }
    bool isDone() const { return m_done; }
    int progressCurrent() const { return m_current; }
    int progressTotal() const { return m_total; }
    // The progress bar while importing (null otherwise).
    tovrik_ui::CProgressBar *progressBar() const { return m_bar; }

    // What the import button runs.
    void handleImport();

signals:
    // The import reported that row `current` of `total` is written.
    void progressChanged(int current, int total);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setProgress(int current, int total);
    void fillAction();
    void rebuild();

    std::function<void()> m_onLeave;
    tovrik_ui::ConsumerView *m_content;
    tovrik_ui::CProgressBar *m_bar = nullptr;
    QPointer<QWidget> m_action;
    int m_valid = 0;
    bool m_labels = true;
    bool m_importing = false;
    bool m_done = false;
    ImportType m_doneType = ImportType::labels;
    int m_createdCount = 0;
    int m_skippedCount = 0;
    int m_current = 0;
    int m_total = 0;
};

} // namespace tovrik
