#pragma once

#include "foundation/providers/notifier.h"
#include "foundation/providers/notifier_provider.h"

namespace tovrik {

// A counter whose every change rebuilds the repositories (they watch it) after a schema switch.
// Its value means nothing beyond changing; it starts at 0.
class SchemaRefreshTrigger : public foundation::Notifier<int> {
public:
    int build(foundation::Ref &) override { return 0; }
    void refresh() { update([](int value) { return value + 1; }); }
};

// Released when nothing watches it; a new one starts again at 0.
extern const foundation::NotifierProvider<SchemaRefreshTrigger> schemaRefreshTriggerProvider;

} // namespace tovrik
