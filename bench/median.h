#pragma once

#include <QElapsedTimer>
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

// The median time of `run` over `runs` runs, in milliseconds; `run` gets the run's number.
template <typename Run>
double medianOfRunsMs(int runs, Run run)
{
    QList<qint64> ns;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        run(i);
        ns.append(clock.nsecsElapsed());
    }
    return medianMs(ns);
}

} // namespace bench
