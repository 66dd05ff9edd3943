#pragma once

#include <QString>

namespace tovrik {

// The uploads of queued changes that failed one after the other since the last that went through;
// the changes behind them wait.
struct UploadFailures {
    int inARow = 0;
    // The last failure's reason as the log has it ("HTTP 400", the backend's error, the network's).
    QString reason;

    // Shown to the user from the second failure in a row: a single one is retried in 5 s anyway.
    bool keepsFailing() const { return inARow >= 2; }

    friend bool operator==(const UploadFailures &, const UploadFailures &) = default;
};

} // namespace tovrik
