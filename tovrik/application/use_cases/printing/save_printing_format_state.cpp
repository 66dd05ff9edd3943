/*
 * Hands the repository a function that replaces just the print settings in the record it receives,
 * with the state captured by copy for a later run.
 */
#include "tovrik/application/use_cases/printing/save_printing_format_state.h"

namespace tovrik {

SavePrintingFormatState::SavePrintingFormatState(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> SavePrintingFormatState::call(const PrintingFormatState &state) const
{
    return m_repository->update([state](const LocalSettings &settings) { return settings.copyWith({.printingFormatState = state}); });
}

} // namespace tovrik
