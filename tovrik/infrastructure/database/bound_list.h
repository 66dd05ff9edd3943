#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tovrik {

// A list of values bound as one parameter: "<column> IN (SELECT value FROM json_each(?))", the list
// bound as a JSON array (boundList). A parameter per value stops at SQLite's limit on parameters
// (32,766 in most builds; "select all" over a large register passes more), and SQLite still looks
// each value up in the column's index.
QString inBoundList(const QString &column);

// The one parameter of inBoundList: the values as a JSON array of strings.
QVariant boundList(const QStringList &values);

} // namespace tovrik
