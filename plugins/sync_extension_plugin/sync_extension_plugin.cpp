/*
 * Registers the sync extension with SQLite once, when the plug-in is built, and keeps the result
 * code. A version request then tests the registration in practice: it opens a throwaway connection
 * and calls a function that the extension supplies. A failed registration and an empty version
 * lead to the same "unavailable" error.
 */
#include "plugins/sync_extension_plugin/sync_extension_plugin.h"

#include "plugins/common/channel_plugin.h"
#include "sync_extension/sync_extension.h"

namespace plugins {
namespace {

// The extension's version as a fresh in-memory connection reports it; empty when it does not.
QString reportedVersion()
{
    sqlite3 *db = nullptr;
    QString version;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        // Preparing fails when the connection does not know the function, which is how an
        // extension that did not load shows up; the version then stays empty.
        if (sqlite3_prepare_v2(db, "SELECT powersync_rs_version()", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            version = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        // Finalizing accepts the null statement that a failed prepare leaves.
        sqlite3_finalize(statement);
    }
    // Outside the success branch because SQLite usually hands out a connection even when opening
    // fails, and that one must be closed too; closing null does nothing.
    sqlite3_close(db);
    return version;
}

class SyncExtensionPlugin final : public ChannelPlugin {
public:
    explicit SyncExtensionPlugin(engine::PluginRegistrar &registrar)
        : ChannelPlugin(registrar, QStringLiteral("ordova/sync_extension")),
          m_registration(sync_extension::registerAutoExtension())
    {
        handleCalls(channel(), [this](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method != u"version") {
                result.notImplemented();
                return;
            }
            // The probe is skipped when registration failed, and otherwise runs anew for each
            // request.
            const QString version = m_registration == SQLITE_OK ? reportedVersion() : QString();
            if (version.isEmpty())
                result.error(QStringLiteral("unavailable"), QStringLiteral("The sync extension is not registered"));
            else
                result.success(version);
        });
    }

private:
    int m_registration;
};

} // namespace
} // namespace plugins

extern "C" void SyncExtensionPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::SyncExtensionPlugin>(ref);
}
