#pragma once

#include "replivo/database/schema.h"

namespace tovrik {

// The application's sync-client schema. Each user-data table (items, items_labels, labels,
// user_settings, changelog) exists as a synced copy `<t>` and a local-only copy `local_<t>`; the
// view `<t>` belongs to the synced copy when `syncEnabled` and to the local copy otherwise, and
// the other copy is reachable as `inactive_synced_<t>` or `inactive_local_<t>`. Then come
// label_hierarchy (local-only) and the synced-only organization, user, session, member and
// invitation, the same in both modes.
replivo::Schema makeSchema(bool syncEnabled);

} // namespace tovrik
