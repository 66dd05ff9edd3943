#pragma once

#include "tovrik/infrastructure/local_storage/box_store.h"

namespace tovrik {

// Registers the settings box's 28 type adapters with the store, once per process, after the store
// is initialised and before any box is opened.
class BoxAdapterRegistrar {
public:
    static void registerAdapters(BoxStore &store);
};

} // namespace tovrik
