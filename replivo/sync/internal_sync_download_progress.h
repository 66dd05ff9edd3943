#pragma once

#include "replivo/sync/bucket_progress.h"

#include <QString>

#include <map>

namespace replivo {

// The progress of a running download, from the extension's bucket counts. The totals are computed
// once, when the value is built.
class InternalSyncDownloadProgress {
public:
    using Buckets = std::map<QString, BucketProgress>;

    explicit InternalSyncDownloadProgress(Buckets buckets);

    // Sum over the buckets of targetCount - atLast.
    qint64 totalOperations() const { return m_totalOperations; }
    // Sum over the buckets of sinceLast.
    qint64 downloadedOperations() const { return m_downloadedOperations; }
    const Buckets &buckets() const { return m_buckets; }

    // "for total: <downloaded> / <total>"
    QString toString() const;

    friend bool operator==(const InternalSyncDownloadProgress &, const InternalSyncDownloadProgress &) = default;

private:
    Buckets m_buckets;
    qint64 m_totalOperations = 0;
    qint64 m_downloadedOperations = 0;
};

size_t qHash(const InternalSyncDownloadProgress &progress, size_t seed = 0);

} // namespace replivo
