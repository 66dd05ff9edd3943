#pragma once

#include <QWidget>

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class ConsumerView;
class LazyColumn;
} // namespace tovrik_ui

namespace tovrik {

// The second step of the bulk-insert wizard: the counts with the errors-only switch, then one card
// per row of the chosen type (only the error rows while the switch is on), built as they scroll
// into view, and a red banner counting the rows that will be skipped. A card's remove button drops
// its row from the import.
class BulkInsertPreviewStep : public QWidget {
    Q_OBJECT
public:
    explicit BulkInsertPreviewStep(QWidget *parent = nullptr);

    bool errorsOnly() const { return m_errorsOnly; }
    void setErrorsOnly(bool errorsOnly);
    // The list of the entries shown now (null before the first build).
    tovrik_ui::LazyColumn *list() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    tovrik_ui::ConsumerView *m_content;
    bool m_errorsOnly = false;
};

} // namespace tovrik
