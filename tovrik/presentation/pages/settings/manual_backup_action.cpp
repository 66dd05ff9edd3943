/*
 * Exports the data, offers the archive for saving and keeps the exporting flag on the object
 * itself. A call reads what it needs while the host exists, raises the flag and then chains its
 * steps on the application object, so they run on without the page. The flag falls before the
 * saving starts, so a new export may begin while an earlier file is still being saved.
 */
#include "tovrik/presentation/pages/settings/manual_backup_action.h"

#include "tovrik/application/use_cases/export/export_use_case_providers.h"
#include "tovrik/core/delayer.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QCoreApplication>
#include <QWidget>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr IconData warningIcon{0xE4E0};

} // namespace

ManualBackupAction::ManualBackupAction(QWidget *host) : QObject(host), m_host(host) {}

void ManualBackupAction::setExporting(bool exporting)
{
    // Returning early keeps exportingChanged to real changes and makes a repeated
    // setExporting(false) harmless.
    if (exporting == m_exporting)
        return;
    m_exporting = exporting;
    emit exportingChanged(exporting);
}

void ManualBackupAction::operator()()
{
    if (m_exporting || !m_host)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(m_host);
    const auto exportData = container.read(exportDataToZipProvider);
    // Read now: the file is saved even when the host has gone by the time the export ends.
    const FileSaverPtr saver = container.read(fileSaverProvider);
    // The name is fixed at the tap, in local time, however long the export takes.
    const QString name = QStringLiteral("ordova_backup_") + container.read(delayerProvider)->clock().now().toLocal().toQDateTime().toLocalTime().toString(
                                                                QStringLiteral("yyyy-MM-dd_HH-mm"));
    setExporting(true);
    // The continuations can outlive this object and its host, so both are captured as guarded
    // pointers and tested before use.
    const QPointer<ManualBackupAction> self(this);
    const QPointer<QWidget> host = m_host;
    exportData->call()
        .run()
        .then(QCoreApplication::instance(), [self, host, saver, name](const foundation::Either<RepositoryErrorPtr, QByteArray> &result) {
            if (self)
                self->setExporting(false);
            if (result.isLeft()) {
                if (host)
                    CFlashBarExtension::showCErrorBar(host, localised([](const Translations &t) { return t.exportFailed(); }), warningIcon);
                return;
            }
            // The saving forms a chain of its own that is not handed back to the outer one, so its
            // failures reach only the handler attached to it.
            saver->saveFile(name, result.right(), QStringLiteral("zip"), QStringLiteral("application/zip"))
                .then(QCoreApplication::instance(), [host](const std::optional<QString> &path) {
                    // A cancelled dialog saved nothing: no outcome to report.
                    if (host && path)
                        CFlashBarExtension::showCSuccessBar(host, localised([](const Translations &t) { return t.exportSuccess(); }));
                })
                .onFailed(QCoreApplication::instance(), [host] {
                    if (host)
                        CFlashBarExtension::showCErrorBar(host, localised([](const Translations &t) { return t.exportFailed(); }), warningIcon);
                });
        })
        .onFailed(QCoreApplication::instance(), [self] {
            // When the export's future fails, the handler above doesn't run, so the flag has to be
            // lowered here for later calls to get through.
            if (self)
                self->setExporting(false);
        });
}

} // namespace tovrik
