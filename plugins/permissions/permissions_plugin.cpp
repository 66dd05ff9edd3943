/*
 * Answers permission queries with constants, keeping no state and asking the system nothing. The
 * method name picks the answer, and a name outside the three known ones is reported as not
 * implemented.
 */
#include "plugins/permissions/permissions_plugin.h"

#include "plugins/common/channel_plugin.h"

namespace plugins {
namespace {

const QString kGranted = QStringLiteral("granted");

class PermissionsPlugin final : public ChannelPlugin {
public:
    explicit PermissionsPlugin(engine::PluginRegistrar &registrar) : ChannelPlugin(registrar, QStringLiteral("ordova/permissions"))
    {
        handleCalls(channel(), [](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method == u"checkStatus") {
                // The returned text is dropped: the call is here for its demand that the argument
                // exists, and the answer is the same for any name.
                requireText(call.arguments, QStringLiteral("permission"));
                result.success(kGranted);
            } else if (call.method == u"request") {
                engine::ValueMap statuses;
                // The map is keyed by permission, so a name listed twice yields one entry and an
                // empty list an empty map.
                for (const QString &permission : textList(call.arguments, QStringLiteral("permissions")))
                    statuses.emplace(permission, kGranted);
                result.success(std::move(statuses));
            } else if (call.method == u"openAppSettings") {
                result.success(false);
            } else {
                result.notImplemented();
            }
        });
    }
};

} // namespace
} // namespace plugins

extern "C" void PermissionsPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::PermissionsPlugin>(ref);
}
