#pragma once

#include <QList>

#include <algorithm>

namespace bench {

// The median of some runs' times in nanoseconds, in milliseconds (0 for no runs).
inline double medianMs(QList<qint64> ns)
{
    if (ns.isEmpty())
        return 0.0;
    std::sort(ns.begin(), ns.end());
    return double(ns.at(ns.size() / 2)) / 1e6;
}

} // namespace bench
