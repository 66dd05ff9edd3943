/*
 * Runs a backup as two asynchronous steps, first the export of the archive and then the saving
 * under a dated name. What both steps need is read from the container up front; the export's
 * handler starts the saving, and the saving's handler reports the outcome. The exporting flag
 * belongs to the caller: it is raised once before the work and lowered on each way out, before any
 * message is shown. Exceptions from starting the export go through `thrown`, while trouble in the
 * saving is handled where it is reported.
 */
#include "tovrik/presentation/pages/settings/manual_backup.h"

#include "tovrik/application/use_cases/export/export_data_to_zip.h"
#include "tovrik/application/use_cases/export/export_use_case_providers.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/extensions/file_types.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/clock.h"
#include "foundation/futures.h"
#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "foundation/whole_file.h"


#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Takes the guarded pointer, so it can be called after the host has gone and then shows nothing.
void showFailed(const QPointer<QWidget> &host)
{
    if (host)
        CFlashBarExtension::showCErrorBar(host, localised(&Translations::exportFailed));
}

} // namespace

void runManualBackup(QWidget *host, bool exporting, const std::function<void(bool)> &setExporting,
                     std::shared_ptr<const foundation::Clock> clock)
{
    if (exporting)
        return;
    // The host must be alive at the call, since the container is found through it; only the later
    // steps allow for its loss.
    foundation::ProviderContainer &container = ProviderScope::of(host);
    // Read ahead of the try block, so that `thrown` already has its handler when one of the reads
    // below fails.
    const UncaughtErrorHandler uncaught = container.read(uncaughtErrorHandlerProvider);
    if (!clock)
        clock = foundation::Clock::system();
    const QPointer<QWidget> guard(host);
    // What the backup throws goes to the global handler, and the user sees that it failed.
    const auto thrown = [guard, setExporting, uncaught](const std::exception_ptr &error) {
        setExporting(false);
        showFailed(guard);
        uncaught(error, QStringLiteral("Manual backup"));
    };

    setExporting(true);
    QFuture<foundation::Either<RepositoryErrorPtr, QByteArray>> archive;
    FileSaverPtr saver;
    FileType zip;
    foundation::LoggerPtr logger;
    // Reading a provider or starting the export can throw right here and not through the future.
    // Without the catch the flag would stay raised, and later calls would return at the first
    // check.
    try {
        saver = container.read(fileSaverProvider);
        zip = fileTypeOf(QStringLiteral("zip"), *container.read(translationsProvider));
        logger = container.read(loggerProvider);
        archive = container.read(exportDataToZipProvider)->call().run();
    } catch (...) {
        thrown(std::current_exception());
        return;
    }
    // Saved and reported also once the page has gone, not past the container.
    QObject *lifetime = container.lifetime();
    const QFuture<void> saved = foundation::onSettled(
        archive, lifetime, [guard, saver, zip, logger, clock, setExporting, lifetime](const foundation::Either<RepositoryErrorPtr, QByteArray> &result) {
            if (result.isLeft()) {
                setExporting(false);
                // Why it could not be read (a damaged data file, a full disk) is the user's to know.
                const ShownError shown = FailurePresenter::present(std::make_exception_ptr(result.left()));
                if (guard)
                    CFlashBarExtension::showCErrorBar(guard, shown.description, {}, shown.title);
                return;
            }
            // The time is taken when the archive is ready, not at the tap. In the pattern MM is
            // the month and mm the minute, and the time is written like 09-07, since a colon is
            // not allowed in file names on Windows.
            const QString name = QStringLiteral("ordova_backup_%1.zip").arg(clock->now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm")));
            QFuture<std::optional<QString>> saving;
            try {
                saving = saver->saveFile(name, result.right(), zip, QStringLiteral("application/zip"));
            } catch (...) {
                // An exception thrown on the spot becomes a failed future, so the handler below is
                // the one place that deals with a failed save.
                saving = foundation::failedFuture<std::optional<QString>>(std::current_exception());
            }
            foundation::onSettled(saving, lifetime, [guard, logger, setExporting](QFuture<std::optional<QString>> stored) {
                // Lowered before the result is read, because result() throws again what made the
                // saving fail.
                setExporting(false);
                std::optional<QString> path;
                try {
                    path = stored.result();
                } catch (const foundation::FileWriteError &) {
                    // The archive was made but not written: the user hears why.
                    if (guard)
                        showFailure(guard, std::current_exception());
                    return;
                } catch (...) {
                    // The user gets only the general message here, so the log is where the cause
                    // is kept.
                    logger->error(QStringLiteral("Saving the backup failed"), std::current_exception());
                    showFailed(guard);
                    return;
                }
                if (path && guard)
                    CFlashBarExtension::showCSuccessBar(guard, localised(&Translations::exportSuccess));
            });
        });
    // An exception that comes out through `saved` ends in `thrown` as well, which lowers the flag
    // and passes it to the global handler.
    foundation::onFailed(saved, lifetime, [thrown] { thrown(std::current_exception()); });
}

} // namespace tovrik
