/*
 * Decides whether an address may leave the application and, for "launch", hands it to the desktop.
 * Both methods go through the same check, so "canLaunch" and "launch" agree on what is refused.
 */
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "plugins/common/channel_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace plugins {
namespace {

bool isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    // The recipient is the path of a mailto address, so "mailto:?subject=x" is refused.
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return false;
}

class UrlLauncherPlugin final : public ChannelPlugin {
public:
    explicit UrlLauncherPlugin(engine::PluginRegistrar &registrar) : ChannelPlugin(registrar, QStringLiteral("ordova/url_launcher"))
    {
        handleCalls(channel(), [](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method != u"canLaunch" && call.method != u"launch") {
                result.notImplemented();
                return;
            }
            // Strict parsing leaves a malformed address invalid instead of repairing it, and
            // isAllowed then refuses it.
            const QUrl url(requireText(call.arguments, QStringLiteral("url")), QUrl::StrictMode);
            const bool allowed = isAllowed(url);
            if (call.method == u"canLaunch")
                result.success(allowed);
            else
                result.success(allowed && QDesktopServices::openUrl(url));
        });
    }
};

} // namespace
} // namespace plugins

extern "C" void UrlLauncherPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::UrlLauncherPlugin>(ref);
}
