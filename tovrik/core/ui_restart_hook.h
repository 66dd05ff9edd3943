#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

// The shell's way of restarting the whole user interface from its restartable root (rebuilding
// the root view and every provider). The shell supplies it through uiRestartHookProvider once its
// root view exists; without one nothing is restarted.
class UiRestartHook {
public:
    virtual ~UiRestartHook() = default;
    // Whether the root the interface restarts from is on screen.
    virtual bool isMounted() const = 0;
    virtual void restartUi() = 0;
};

using UiRestartHookPtr = std::shared_ptr<UiRestartHook>;

extern const foundation::Provider<UiRestartHookPtr> uiRestartHookProvider;

} // namespace tovrik
