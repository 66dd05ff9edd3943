/*
 * Watches the engine's view through an event filter and turns its drag and drop events into calls
 * to the application's side. The channel is used for sending only, so no handler is set. The enter
 * event decides whether a drag is of interest, and the moves and the drop that follow rely on that
 * decision.
 */
#include "plugins/file_drop/file_drop_plugin.h"

#include "plugins/common/channel_plugin.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace plugins {
namespace {

// Keeps the local files of a mixed drag: a file and a web address together give one path. Missing
// data gives an empty list.
QStringList localPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data)
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

engine::ValueMap at(const QPointF &position)
{
    return {{QStringLiteral("x"), position.x()}, {QStringLiteral("y"), position.y()}};
}

class FileDropPlugin final : public QObject, public ChannelPlugin {
public:
    explicit FileDropPlugin(engine::PluginRegistrar &registrar)
        : ChannelPlugin(registrar, QStringLiteral("ordova/file_drop")), m_view(registrar.view())
    {
        if (m_view) {
            // Qt delivers drag events only to widgets that accept drops, so the filter would see
            // none without this.
            m_view->setAcceptDrops(true);
            m_view->installEventFilter(this);
        }
    }

    ~FileDropPlugin() override
    {
        // The view may be gone before the plug-in, in which case the pointer is null and there is
        // no filter to remove.
        if (m_view)
            m_view->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            // Without a local file the event goes on to the view's own handling, and the
            // application hears nothing of it.
            if (localPaths(drag->mimeData()).isEmpty())
                return false;
            // Accepting the enter event is what makes Qt send the moves and the drop to this view.
            drag->acceptProposedAction();
            channel().invokeMethod(QStringLiteral("entered"), at(drag->position()));
            return true;
        }
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            drag->acceptProposedAction();
            channel().invokeMethod(QStringLiteral("updated"), at(drag->position()));
            return true;
        }
        case QEvent::DragLeave:
            channel().invokeMethod(QStringLiteral("exited"));
            return true;
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            engine::ValueMap arguments = at(drop->position());
            // Adds the paths to the position: a drop at 10, 20 sends x 10, y 20 and the list of
            // paths.
            arguments.emplace(QStringLiteral("paths"), engine::Value(localPaths(drop->mimeData())));
            drop->acceptProposedAction();
            channel().invokeMethod(QStringLiteral("dropped"), std::move(arguments));
            return true;
        }
        default: return false;
        }
    }

private:
    QPointer<QWidget> m_view;
};

} // namespace
} // namespace plugins

extern "C" void FileDropPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::FileDropPlugin>(ref);
}
