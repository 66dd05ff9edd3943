#pragma once

#include <QObject>

class QSocketNotifier;

namespace host {

// Asks the event loop to end with exit code 0 when the program is asked to end (SIGTERM, or
// SIGINT from a terminal), as closing the window does: the application's shutdown runs and every
// object is destroyed, instead of the process dying with its database open. A second signal while
// that shutdown runs ends the program at once. One at a time, on the application object's thread.
class TerminationSignals final : public QObject {
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace host
