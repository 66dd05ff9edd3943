#pragma once

#include <QtGlobal>

namespace replivo {

// One bucket's operation counts in a running download.
struct BucketProgress {
    qint64 atLast = 0;      // operations the bucket held at the last completed checkpoint
    qint64 priority = 0;
    qint64 sinceLast = 0;   // operations received since then
    qint64 targetCount = 0; // operations the bucket will hold at the target checkpoint

    friend bool operator==(const BucketProgress &, const BucketProgress &) = default;
};

} // namespace replivo
