#pragma once

#include "replivo/database/sqlite_connection.h"

namespace tovrik {

// Parent links arrive from other devices and may form a cycle; every walk over them stops at this
// many steps and never visits a label twice on one chain.
inline constexpr int kMaxLabelDepth = 64;

// Turns on recursive triggers, then creates the insert, update and delete triggers that keep
// label_hierarchy current on both raw copies of labels. Repeatable.
void createLabelHierarchyTriggers(replivo::SqliteConnection &db);
// Adds the pairs of the labels already stored (synced copy first) that the table lacks.
void populateExistingLabelHierarchy(replivo::SqliteConnection &db);
// Drops the triggers (also those of the earlier unsuffixed layout), empties the table, creates the
// triggers and populates again.
void rebuildLabelHierarchy(replivo::SqliteConnection &db);

} // namespace tovrik
