#pragma once

#include "foundation/providers/notifier_provider.h"

namespace tovrik {

// The kept scroll position of the create-items sheet page, for the whole run.
class CreateItemsScrollOffset : public foundation::Notifier<double> {
public:
    double build(foundation::Ref &) override { return 0.0; }
    void reset() { setState(0.0); }
};

extern const foundation::NotifierProvider<CreateItemsScrollOffset> createItemsScrollOffsetProvider;

} // namespace tovrik
