#pragma once

#include <QWidget>

#include <functional>

namespace tovrik {

// The bulk-insert wizard's content, shared by its page and its sheet page: the Labels/Items toggle,
// the stepper, the current step (the only part that scrolls) and the Cancel/Back and Next buttons.
// All data lives in the import state, which lives as long as this view watches it. `onCancel` is
// what Cancel on the first step (and leaving after a finished import) runs; without it those pop
// the top route.
class BulkInsertBody : public QWidget {
    Q_OBJECT
public:
    explicit BulkInsertBody(std::function<void()> onCancel = {}, QWidget *parent = nullptr);

    // Back (or Cancel on the first step) and Next.
    void goBack();
    void goNext();
    // Leaves the wizard: the cancel action, else a pop of the top route.
    void leave();

private:
    std::function<void()> m_onCancel;
};

} // namespace tovrik
