#pragma once

#include "tovrik/domain/repositories/import_repository.h"
#include "tovrik/infrastructure/logging/use_case_logger.h"

#include <QByteArray>

namespace tovrik {

// Reads the bytes of one chosen file into an import state of pending rows: decodes them (a file
// above 32 MiB or content that cannot be decoded is a file error), then reads the rows of `type`.
// Decoding and reading run on a worker thread.
class ParseImportFile {
public:
    ParseImportFile(ImportRepositoryPtr repository, UseCaseLogger logger);

    foundation::TaskEither<RepositoryErrorPtr, ImportState> call(const QByteArray &bytes, const QString &fileName, ImportType type) const;

private:
    ImportRepositoryPtr m_repository;
    UseCaseLogger m_logger;
};

} // namespace tovrik
