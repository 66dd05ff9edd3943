/*
 * Serves text reads and writes of the system clipboard over a method channel. Every call looks at
 * the clipboard afresh and is answered before the handler returns, so nothing is remembered
 * between calls.
 */
#include "plugins/clipboard/clipboard_plugin.h"

#include "plugins/common/channel_plugin.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace plugins {
namespace {

class ClipboardPlugin final : public ChannelPlugin {
public:
    explicit ClipboardPlugin(engine::PluginRegistrar &registrar) : ChannelPlugin(registrar, QStringLiteral("ordova/clipboard"))
    {
        handleCalls(channel(), [](const engine::MethodCall &call, engine::MethodResult result) {
            QClipboard *clipboard = QGuiApplication::clipboard();
            const QMimeData *data = clipboard->mimeData();
            // The clipboard may offer no data object, so this flag also guards each later use of
            // data.
            const bool hasText = data && data->hasText();
            if (call.method == u"setText") {
                clipboard->setText(requireText(call.arguments, QStringLiteral("text")));
                result.success();
            } else if (call.method == u"getText") {
                result.success(hasText ? engine::Value(data->text()) : engine::Value());
            } else if (call.method == u"hasStrings") {
                // An empty text counts as no strings here, whereas getText would answer that empty
                // text itself.
                result.success(hasText && !data->text().isEmpty());
            } else {
                result.notImplemented();
            }
        });
    }
};

} // namespace
} // namespace plugins

extern "C" void ClipboardPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::ClipboardPlugin>(ref);
}
