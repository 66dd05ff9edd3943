/*
 * Decodes a file's bytes to text, has the import repository parse that text as items or labels,
 * and adds the name of the encoding to the resulting state. Decoding, parsing and the final copy
 * form one chain of futures inside a guarded task, and a failure at either stage comes out as the
 * Left of the answer.
 */
#include "tovrik/application/use_cases/import/parse_import_file.h"

#include "tovrik/application/use_cases/use_case_tasks.h"
#include "tovrik/infrastructure/import/import_file_decoder.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tovrik {

ParseImportFile::ParseImportFile(ImportRepositoryPtr repository, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_logger(std::move(logger))
{
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ParseImportFile::call(const QByteArray &bytes, const QString &fileName,
                                                                             ImportType type) const
{
    using Result = foundation::Either<RepositoryErrorPtr, ImportState>;
    // The chain captures copies of what it uses and never `this`, so the use case may be destroyed
    // while it runs.
    const ImportRepositoryPtr repository = m_repository;
    const UseCaseLogger logger = m_logger;
    return guardedTask<ImportState>([repository, logger, bytes, fileName, type]() -> QFuture<Result> {
        logger.info(QStringLiteral("ParseImportFile: %1 (%2)").arg(fileName, enumName(type)));
        // The continuation itself answers a future, which gives a future within a future; `unwrap`
        // at the end flattens it to the single one the task must return.
        return QtConcurrent::run([bytes] { return ImportFileDecoder::decode(bytes); })
            .then(QtFuture::Launch::Sync,
                  [repository, logger, fileName, type](const foundation::Either<RepositoryErrorPtr, DecodedImportText> &decoded) {
                      // A decoding failure ends the chain here, wrapped in a finished future
                      // because the other branch answers one as well.
                      if (decoded.isLeft())
                          return QtFuture::makeReadyFuture(Result::left(decoded.left()));
                      // The encoding is optional and is logged only when one was detected.
                      if (const auto &encoding = decoded.right().detectedEncoding)
                          logger.info(QStringLiteral("ParseImportFile: Not valid UTF-8, detected ") + *encoding);
                      const QString &text = decoded.right().text;
                      // Worked out from the optional itself, so a name is also asked for when no
                      // encoding was detected.
                      const QString encoding = ImportFileDecoder::displayName(decoded.right().detectedEncoding);
                      return (type == ImportType::items ? repository->parseItemsFile(text, fileName) : repository->parseLabelsFile(text, fileName))
                          .run()
                          .then(QtFuture::Launch::Sync, [encoding](const Result &parsed) {
                              // The repository receives only text and cannot know the encoding, so
                              // it is added here; a parse error passes through unchanged.
                              return parsed.isLeft() ? parsed : Result::right(parsed.right().copyWith({.encoding = encoding}));
                          });
                  })
            .unwrap();
    });
}

} // namespace tovrik
