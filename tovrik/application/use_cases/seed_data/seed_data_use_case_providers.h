#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace tovrik {

class SeedLocalModeLabelsUseCase;

// The local-mode seeding over repositories of its own, bound to the empty organisation in
// local-only mode whatever organisation the settings name; the items carry the stored current
// user (or the empty text) as last modifier, so the use case is rebuilt when that user changes.
std::shared_ptr<const SeedLocalModeLabelsUseCase> makeSeedLocalModeLabelsUseCase(foundation::Ref &ref);

extern const foundation::Provider<std::shared_ptr<const SeedLocalModeLabelsUseCase>> seedLocalModeLabelsUseCaseProvider;

} // namespace tovrik
