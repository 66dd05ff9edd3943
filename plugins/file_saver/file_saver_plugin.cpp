/*
 * Asks the user where to put bytes sent by the application, writes them there and answers with the
 * chosen path. The arguments are checked in the handler, before a dialog appears; the writing and
 * the answer follow in the dialog's callback, which holds its own copies of the bytes and the
 * result.
 */
#include "plugins/file_saver/file_saver_plugin.h"

#include "plugins/common/channel_plugin.h"
#include "plugins/common/file_dialog.h"
#include "plugins/common/write_failure.h"

#include <QPointer>

namespace plugins {
namespace {

class FileSaverPlugin final : public ChannelPlugin {
public:
    explicit FileSaverPlugin(engine::PluginRegistrar &registrar)
        : ChannelPlugin(registrar, QStringLiteral("ordova/file_saver")), m_view(registrar.view())
    {
        handleCalls(channel(), [this](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method != u"saveFile") {
                result.notImplemented();
                return;
            }
            const QByteArray bytes = requireBytes(call.arguments, QStringLiteral("bytes"));
            const QString extension = optionalText(call.arguments, QStringLiteral("ext")).value_or(QString());
            QString name = requireText(call.arguments, QStringLiteral("name"));
            // Adds the extension only when it is lacking, ignoring case: "report" with "csv"
            // becomes "report.csv", while "Report.CSV" stays as it is.
            if (!extension.isEmpty() && !name.endsWith(u'.' + extension, Qt::CaseInsensitive))
                name += u'.' + extension;

            FileDialogRequest request;
            request.kind = FileDialogRequest::Kind::saveFile;
            request.suggestedName = name;
            // Besides the filter, this gives the dialog its default suffix, so a name typed
            // without an extension gets one.
            if (!extension.isEmpty())
                request.extensions = {extension};
            request.typeName = optionalText(call.arguments, QStringLiteral("typeName")).value_or(QString());
            openFileDialog(m_view, request, [bytes, result](const QString &path) {
                if (path.isEmpty()) {
                    result.success();
                    return;
                }
                // The handler has returned by now, so handleCalls no longer catches anything; a
                // write failure has to be answered here.
                try {
                    foundation::writeWholeFile(path, bytes);
                } catch (const foundation::FileWriteError &error) {
                    replyWriteFailed(result, error);
                    return;
                }
                result.success(path);
            });
        });
    }

private:
    QPointer<QWidget> m_view;
};

} // namespace
} // namespace plugins

extern "C" void FileSaverPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::FileSaverPlugin>(ref);
}
