/*
 * Turns a share request into a file dialog followed by copies. The paths are checked first, then
 * their number picks the dialog: a save dialog for one file, a folder dialog for several. The
 * dialog's callback does the copying and gives the answer, so the result object travels with it.
 * For several files a free name is sought in the chosen folder just before each copy.
 */
#include "plugins/share/share_plugin.h"

#include "plugins/common/channel_plugin.h"
#include "plugins/common/file_dialog.h"
#include "plugins/common/write_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace plugins {
namespace {

// `name` inside `folder`, numbered ("labels (2).pdf") when that name is taken.
QString freePath(const QDir &folder, const QString &name)
{
    const QFileInfo info(name);
    // The base keeps inner dots and the suffix is what follows the last one: "labels.v2.pdf"
    // splits into "labels.v2" and "pdf", so its second name is "labels.v2 (2).pdf". Without a
    // suffix no dot is added: "README" becomes "README (2)".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString path = folder.filePath(name);
    // Counting starts at 2 because the plain name stands for the first file; the loop ends at the
    // first number not in use.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return path;
}

class SharePlugin final : public ChannelPlugin {
public:
    explicit SharePlugin(engine::PluginRegistrar &registrar)
        : ChannelPlugin(registrar, QStringLiteral("ordova/share")), m_view(registrar.view())
    {
        handleCalls(channel(), [this](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method == u"shareFiles")
                shareFiles(textList(call.arguments, QStringLiteral("paths")),
                       optionalText(call.arguments, QStringLiteral("typeName")).value_or(QString()), result);
            else
                result.notImplemented();
        });
    }

private:
    void shareFiles(const QStringList &paths, const QString &typeName, const engine::MethodResult &result)
    {
        if (paths.isEmpty())
            throw ArgumentError("argument \"paths\" must name at least one file");
        // All paths are checked before the dialog opens, so one missing file, or a folder among
        // them, ends the request before the user is asked or anything is copied.
        for (const QString &path : paths) {
            if (!QFileInfo(path).isFile()) {
                result.error(QStringLiteral("not-found"), QStringLiteral("No such file: ") + path);
                return;
            }
        }

        FileDialogRequest request;
        if (paths.size() == 1) {
            request.kind = FileDialogRequest::Kind::saveFile;
            request.suggestedName = QFileInfo(paths.first()).fileName();
            const QString suffix = QFileInfo(paths.first()).suffix();
            if (!suffix.isEmpty())
                request.extensions = {suffix};
            request.typeName = typeName;
        } else {
            request.kind = FileDialogRequest::Kind::chooseFolder;
        }
        // The paths and the result are captured by value because the callback may run after
        // shareFiles has returned.
        openFileDialog(m_view, request, [paths, result](const QString &chosen) {
            if (chosen.isEmpty()) {
                result.success(QStringLiteral("dismissed"));
                return;
            }
            for (const QString &path : paths) {
                // The name is chosen inside the loop so that it sees the copies already made: with
                // two sources both called "a.txt", the first becomes "a.txt" and the second "a
                // (2).txt".
                const QString target = paths.size() == 1 ? chosen : freePath(QDir(chosen), QFileInfo(path).fileName());
                // A file there is replaced (the save dialog has asked) only by a complete copy.
                try {
                    foundation::copyWholeFile(path, target);
                } catch (const foundation::FileWriteError &error) {
                    replyWriteFailed(result, error);
                    // The first failed copy ends the request; files copied before it stay in the
                    // folder.
                    return;
                }
            }
            result.success(QStringLiteral("success"));
        });
    }

    // Becomes null by itself when the widget is destroyed, so the plug-in never holds a dangling
    // view.
    QPointer<QWidget> m_view;
};

} // namespace
} // namespace plugins

extern "C" void SharePluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::SharePlugin>(ref);
}
