#include "pagepress/page_queue.h"

namespace pagepress {

void PageQueue::encode(qsizetype index, QImage image)
{
    if (m_stopped)
        return;
    try {
        PdfImage encoded = PdfImage::fromImage(image);
        image = QImage();
        QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return;
        m_waiting.emplace(index, std::move(encoded));
        const qsizetype before = m_written;
        for (auto next = m_waiting.begin(); next != m_waiting.end() && next->first == m_written; next = m_waiting.erase(next)) {
            m_assembler.addPage(std::move(next->second));
            ++m_written;
        }
        if (m_written > before)
            m_report(m_written, nullptr);
    } catch (...) {
        // The lock is released by now.
        failed(std::current_exception());
    }
}

QByteArray PageQueue::finish()
{
    QMutexLocker lock(&m_mutex);
    return m_assembler.finish();
}

void PageQueue::failed(std::exception_ptr error)
{
    if (m_stopped.exchange(true))
        return;
    m_report(0, error);
}

} // namespace pagepress
