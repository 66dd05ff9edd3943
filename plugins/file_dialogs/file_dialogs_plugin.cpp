/*
 * Shows open and save dialogs for the application and answers each call once its dialog has
 * finished, after the handler has returned. The result is therefore copied into the callbacks, and
 * each path through them answers once. When the file's contents are wanted, the work goes from the
 * dialog's callback to a pool thread for reading and back to the main thread for the answer.
 */
#include "plugins/file_dialogs/file_dialogs_plugin.h"

#include "plugins/common/channel_plugin.h"
#include "plugins/common/file_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

namespace plugins {
namespace {

class FileDialogsPlugin final : public ChannelPlugin {
public:
    explicit FileDialogsPlugin(engine::PluginRegistrar &registrar)
        : ChannelPlugin(registrar, QStringLiteral("ordova/file_dialogs")), m_view(registrar.view())
    {
        handleCalls(channel(), [this](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method == u"openFile")
                openFile(call.arguments, result);
            else if (call.method == u"getSavePath")
                getSavePath(call.arguments, result);
            else
                result.notImplemented();
        });
    }

private:
    void openFile(const engine::Value &arguments, const engine::MethodResult &result)
    {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::openFile;
        // All arguments are read before the dialog opens, while handleCalls can still turn a
        // mistyped one into an error answer.
        request.extensions = textList(arguments, QStringLiteral("extensions"));
        request.typeName = optionalText(arguments, QStringLiteral("typeName")).value_or(QString());
        const bool withData = flag(arguments, QStringLiteral("withData"), false);
        // Captures values only and not the plug-in, so the callback does not depend on the
        // plug-in's lifetime.
        openFileDialog(m_view, request, [withData, result](const QString &path) {
            if (path.isEmpty()) {
                result.success();
                return;
            }
            const QFileInfo info(path);
            engine::ValueMap file{{QStringLiteral("path"), path},
                                  {QStringLiteral("name"), info.fileName()},
                                  {QStringLiteral("size"), info.size()}};
            if (!withData) {
                result.success(std::move(file));
                return;
            }
            // The bytes are read on a pool thread (a large file must not stall the window); the
            // answer goes out on the main thread.
            QThreadPool::globalInstance()->start([path, file = std::move(file), result]() mutable {
                QFile in(path);
                const bool opened = in.open(QIODevice::ReadOnly);
                QByteArray bytes = opened ? in.readAll() : QByteArray();
                // readAll gives no sign of a failure part-way, so the file's error state is
                // checked after it. The text is fetched only on failure, because errorString() is
                // not empty without an error. An empty file that reads well leaves this empty and
                // is answered with zero bytes.
                const QString failure = !opened || in.error() != QFileDevice::NoError ? in.errorString() : QString();
                // Queued to the application object, so the answer runs in the main thread's event
                // loop. The map and the bytes are moved along, which spares a copy of a large
                // file.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [file = std::move(file), bytes = std::move(bytes), failure, result]() mutable {
                        if (!failure.isEmpty()) {
                            result.error(QStringLiteral("read-failed"), failure);
                            return;
                        }
                        // Joins the path, name and size gathered when the file was chosen; the
                        // size may differ from the number of bytes if the file changed in between.
                        file.emplace(QStringLiteral("bytes"), std::move(bytes));
                        result.success(std::move(file));
                    },
                    Qt::QueuedConnection);
            });
        });
    }

    void getSavePath(const engine::Value &arguments, const engine::MethodResult &result)
    {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::saveFile;
        request.suggestedName = optionalText(arguments, QStringLiteral("suggestedName")).value_or(QString());
        request.extensions = textList(arguments, QStringLiteral("extensions"));
        request.typeName = optionalText(arguments, QStringLiteral("typeName")).value_or(QString());
        // Nothing is created or written here: the application gets the path alone, and null when
        // the user cancels.
        openFileDialog(m_view, request, [result](const QString &path) {
            result.success(path.isEmpty() ? engine::Value() : engine::Value(path));
        });
    }

    // Becomes null when the view is destroyed; a dialog requested after that opens without a
    // parent.
    QPointer<QWidget> m_view;
};

} // namespace
} // namespace plugins

extern "C" void FileDialogsPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::FileDialogsPlugin>(ref);
}
