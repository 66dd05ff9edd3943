/*
 * Answers both link queries with a success that carries no value, whatever their arguments, so
 * that the application gets a regular reply instead of a not-implemented one. It keeps no state
 * and never calls the application's side.
 */
#include "plugins/deep_links/deep_links_plugin.h"

#include "plugins/common/channel_plugin.h"

namespace plugins {
namespace {

class DeepLinksPlugin final : public ChannelPlugin {
public:
    explicit DeepLinksPlugin(engine::PluginRegistrar &registrar) : ChannelPlugin(registrar, QStringLiteral("ordova/deep_links"))
    {
        handleCalls(channel(), [](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method == u"getInitialLink" || call.method == u"getLatestLink")
                result.success();
            else
                result.notImplemented();
        });
    }
};

} // namespace
} // namespace plugins

extern "C" void DeepLinksPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::DeepLinksPlugin>(ref);
}
