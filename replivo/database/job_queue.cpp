/*
 * Hands connection jobs from calling threads to blocked worker threads, through one shared line
 * and one line per worker. A single mutex guards the lines, the busy count and the closed state,
 * and jobs are settled after it is released, since settling may run a caller's code that uses the
 * queue again. A worker must pair each job it pops with one jobDone().
 */
#include "replivo/database/job_queue.h"

#include "replivo/database/sqlite_exception.h"

namespace replivo {

namespace {

std::exception_ptr closedError()
{
    return std::make_exception_ptr(SqliteException(SQLITE_MISUSE, QStringLiteral("The database is closed")));
}

} // namespace

void JobQueue::push(ConnectionJob job)
{
    QMutexLocker lock(&m_mutex);
    if (m_closed) {
        const std::exception_ptr reason = m_closeReason;
        lock.unlock();
        job.settle(reason);
        return;
    }
    m_shared.push_back(std::move(job));
    m_changed.wakeAll();
}

void JobQueue::pushTo(int worker, ConnectionJob job)
{
    QMutexLocker lock(&m_mutex);
    if (m_closed) {
        const std::exception_ptr reason = m_closeReason;
        lock.unlock();
        job.settle(reason);
        return;
    }
    m_targeted[worker].push_back(std::move(job));
    // Workers all sleep on the same condition, so waking just one could rouse the wrong worker and
    // leave this job lying.
    m_changed.wakeAll();
}

std::optional<ConnectionJob> JobQueue::pop(int worker)
{
    QMutexLocker lock(&m_mutex);
    while (true) {
        auto own = m_targeted.find(worker);
        if (own != m_targeted.end() && !own->second.empty()) {
            ConnectionJob job = std::move(own->second.front());
            own->second.pop_front();
            // Counted under the lock that took the job, so it is never seen as neither waiting nor
            // running.
            ++m_busy;
            return job;
        }
        if (!m_shared.empty()) {
            ConnectionJob job = std::move(m_shared.front());
            m_shared.pop_front();
            ++m_busy;
            return job;
        }
        if (m_closed)
            return std::nullopt;
        // The wait releases the mutex while sleeping; the loop then checks again, as another
        // worker may have taken the job.
        m_changed.wait(&m_mutex);
    }
}

void JobQueue::close(std::exception_ptr reason)
{
    std::vector<ConnectionJob> left;
    {
        QMutexLocker lock(&m_mutex);
        m_closed = true;
        m_closeReason = reason ? reason : closedError();
        for (auto &job : m_shared)
            left.push_back(std::move(job));
        m_shared.clear();
        for (auto &[worker, jobs] : m_targeted) {
            for (auto &job : jobs)
                left.push_back(std::move(job));
        }
        m_targeted.clear();
        m_changed.wakeAll();
    }
    for (auto &job : left)
        job.settle(m_closeReason);
}

void JobQueue::failShared(std::exception_ptr reason)
{
    std::deque<ConnectionJob> jobs;
    {
        QMutexLocker lock(&m_mutex);
        // Targeted jobs stay queued, and the queue remains open for new ones.
        jobs.swap(m_shared);
    }
    for (auto &job : jobs)
        job.settle(reason);
}

void JobQueue::jobDone()
{
    QMutexLocker lock(&m_mutex);
    --m_busy;
}

int JobQueue::busyWorkers() const
{
    QMutexLocker lock(&m_mutex);
    return m_busy;
}

int JobQueue::waitingJobs() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_shared.size());
}

} // namespace replivo
