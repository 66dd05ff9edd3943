#pragma once

namespace tovrik {

// Registers the compiled-in pictures and animations (once; later calls do nothing).
void ensureAssetResources();

} // namespace tovrik
