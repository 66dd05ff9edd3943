/*
 * Reports the version of the SQLite library that is actually linked into the running process,
 * asked at run time, which can differ from the version of the header compiled against. No database
 * is opened for it.
 */
#include "plugins/sqlite/sqlite_plugin.h"

#include "plugins/common/channel_plugin.h"

#include <sqlite3.h>

namespace plugins {
namespace {

class SqlitePlugin final : public ChannelPlugin {
public:
    explicit SqlitePlugin(engine::PluginRegistrar &registrar) : ChannelPlugin(registrar, QStringLiteral("ordova/sqlite"))
    {
        handleCalls(channel(), [](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method == u"version")
                result.success(sqlite3_libversion());
            else
                result.notImplemented();
        });
    }
};

} // namespace
} // namespace plugins

extern "C" void SqlitePluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::SqlitePlugin>(ref);
}
