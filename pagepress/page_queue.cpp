/*
 * Encodes page images outside the lock, so that several run at once, and writes them in index
 * order under it.
 */
#include "pagepress/page_queue.h"

namespace pagepress {

void PageQueue::encode(qsizetype index, QImage image)
{
    if (m_stopped)
        return;
    try {
        PdfImage encoded = PdfImage::fromImage(image);
        QMutexLocker lock(&m_mutex);
        // A stop may have come while this page was encoded or waited for the lock.
        if (m_stopped)
            return;
        m_waiting.emplace(index, std::move(encoded));
        // With one page written, page 2 waits; page 1 then lets both in, and the count becomes 3.
        for (auto next = m_waiting.begin(); next != m_waiting.end() && next->first == m_written; next = m_waiting.erase(next)) {
            m_assembler.addPage(std::move(next->second));
            ++m_written;
        }
        m_report(m_written, std::move(image), nullptr);
    } catch (...) {
        // The lock is released by now.
        failed(std::move(image), std::current_exception());
    }
}

QByteArray PageQueue::finish()
{
    QMutexLocker lock(&m_mutex);
    return m_assembler.finish();
}

void PageQueue::failed(QImage spent, std::exception_ptr error)
{
    // Only the first failure is reported, and none after stop().
    if (m_stopped.exchange(true))
        return;
    m_report(0, std::move(spent), error);
}

} // namespace pagepress
