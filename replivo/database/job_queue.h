#pragma once

#include "replivo/database/connection_job.h"

#include <QMutex>
#include <QWaitCondition>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace replivo {

// A blocking queue of connection jobs for one or more worker threads. Shared jobs go to whichever
// worker is free first; targeted jobs to one worker, which takes them before shared ones.
class JobQueue {
public:
    void push(ConnectionJob job);
    void pushTo(int worker, ConnectionJob job);

    // Waits for a job for `worker`; nothing once the queue is closed. The worker counts as busy
    // from then until it calls jobDone().
    std::optional<ConnectionJob> pop(int worker);
    void jobDone();

    // Wakes every waiting worker; the jobs nobody took fail with `reason` ("The database is
    // closed" when none is given), and so does every job pushed later.
    void close(std::exception_ptr reason = {});
    // Fails the shared jobs still waiting with `reason`.
    void failShared(std::exception_ptr reason);

    // Workers running a job, and shared jobs waiting for a worker.
    int busyWorkers() const;
    int waitingJobs() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    std::deque<ConnectionJob> m_shared;
    std::map<int, std::deque<ConnectionJob>> m_targeted;
    int m_busy = 0;
    bool m_closed = false;
    std::exception_ptr m_closeReason;
};

} // namespace replivo
