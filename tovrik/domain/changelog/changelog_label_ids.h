#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/value/ordered_set.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tovrik {

// The change an entry records for `field`, if it records one.
std::optional<ChangeValue> changeOf(const Changelog &entry, const char *field);

// The ids of the labels a list of change entries names, in the order first named: locations,
// types and parents before and after, and the tags. An item's deletion entry keeps its tags under
// "labelIds" as "[a, b]"; they count when the entry holds no "tags" change.
OrderedSet<QString> changelogLabelIds(const QList<Changelog> &entries);

// The ids of a "tags" value ("a,b"), empty parts dropped, parts not trimmed.
QStringList splitChangelogTagIds(const QString &text);
// The ids of a "labelIds" value ("[a, b]", "[]"), parts trimmed, empty parts dropped.
QStringList parseChangelogLabelIdList(const QString &text);

} // namespace tovrik
