/*
 * Answers each call on its channel with the same error, without looking at the method or its
 * arguments, so a caller gets a definite failure. The class sits in an unnamed namespace, so other
 * files reach it through the extern "C" function.
 */
#include "plugins/firebase_core/firebase_core_plugin.h"

#include "plugins/common/channel_plugin.h"

namespace plugins {
namespace {

class FirebaseCorePlugin final : public ChannelPlugin {
public:
    explicit FirebaseCorePlugin(engine::PluginRegistrar &registrar) : ChannelPlugin(registrar, QStringLiteral("ordova/firebase_core"))
    {
        handleCalls(channel(), [](const engine::MethodCall &, engine::MethodResult result) {
            result.error(QStringLiteral("unsupported"), QStringLiteral("Firebase is not available on this platform"));
        });
    }
};

} // namespace
} // namespace plugins

extern "C" void FirebaseCorePluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::FirebaseCorePlugin>(ref);
}
