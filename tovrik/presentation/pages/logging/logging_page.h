#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

class LogViewer;

// The application log on the device: the top bar titled "Logs" over the log viewer bound to the
// application logger.
class LoggingPage : public PageScaffold {
    Q_OBJECT
public:
    // With `canPop` the top bar has a back button.
    explicit LoggingPage(bool canPop = true, QWidget *parent = nullptr);
    LogViewer *viewer() const { return m_viewer; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    LogViewer *m_viewer = nullptr;
};

} // namespace tovrik
