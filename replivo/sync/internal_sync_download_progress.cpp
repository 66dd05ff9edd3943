/*
 * Sums the bucket counts once on construction, for the text form and the accessors to reuse.
 */
#include "replivo/sync/internal_sync_download_progress.h"

#include <QHashFunctions>

namespace replivo {

InternalSyncDownloadProgress::InternalSyncDownloadProgress(Buckets buckets) : m_buckets(std::move(buckets))
{
    for (const auto &[name, bucket] : m_buckets) {
        // A bucket with atLast 10, targetCount 25 and sinceLast 5 adds 15 to the total and 5 to
        // the downloaded count.
        m_totalOperations += bucket.targetCount - bucket.atLast;
        m_downloadedOperations += bucket.sinceLast;
    }
}

QString InternalSyncDownloadProgress::toString() const
{
    return QStringLiteral("for total: %1 / %2").arg(m_downloadedOperations).arg(m_totalOperations);
}

size_t qHash(const InternalSyncDownloadProgress &progress, size_t seed)
{
    // The totals are left out because they follow from the buckets.
    for (const auto &[name, bucket] : progress.buckets())
        seed = qHashMulti(seed, name, bucket.atLast, bucket.priority, bucket.sinceLast, bucket.targetCount);
    return seed;
}

} // namespace replivo
