#pragma once

#include <QHashFunctions>
#include <QString>

namespace tovrik {

// One filter that produced a list of items, for the list's subtitle: the filter's name (a label
// kind) and its value (a label's name).
struct FilterContextEntry {
    QString label;
    QString value;

    // "FilterContextEntry(<label>: <value>)".
    QString toString() const { return QStringLiteral("FilterContextEntry(") + label + QStringLiteral(": ") + value + QLatin1Char(')'); }

    friend bool operator==(const FilterContextEntry &, const FilterContextEntry &) = default;
};

inline size_t qHash(const FilterContextEntry &entry, size_t seed = 0) { return qHashMulti(seed, entry.label, entry.value); }

} // namespace tovrik
