#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores the print settings into the local settings record. Applies the change to the latest
// stored record, so that other settings (and print settings stored by a save still running) are
// never written back over.
class SavePrintingFormatState {
public:
    explicit SavePrintingFormatState(LocalSettingsRepositoryPtr repository);

    QFuture<void> call(const PrintingFormatState &state) const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
