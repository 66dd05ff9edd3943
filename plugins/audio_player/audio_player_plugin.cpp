#include "plugins/audio_player/audio_player_plugin.h"

#include "plugins/common/channel_plugin.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace plugins {
namespace {

// The asset's absolute path, or empty when the relative path would leave the asset folder.
QString resolveAsset(const QString &assetsPath, const QString &asset)
{
    if (asset.isEmpty() || QDir::isAbsolutePath(asset) || asset.contains(u'\\'))
        return {};
    const QString root = QDir::cleanPath(assetsPath);
    const QString path = QDir::cleanPath(root + u'/' + asset);
    return path.startsWith(root + u'/') ? path : QString();
}

class AudioPlayerPlugin final : public ChannelPlugin {
public:
    explicit AudioPlayerPlugin(engine::PluginRegistrar &registrar)
        : ChannelPlugin(registrar, QStringLiteral("ordova/audio_player")), m_assetsPath(registrar.assetsPath())
    {
        // Qt's media backend is chosen once per process. The FFmpeg backend ships with Qt
        // Multimedia itself; the GStreamer one crashes when GStreamer's base plug-ins are not
        // installed. A backend the user chose is kept.
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        handleCalls(channel(), [this](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method == u"play")
                play(requireText(call.arguments, QStringLiteral("asset")), result);
            else if (call.method == u"stop") {
                if (m_player)
                    m_player->stop();
                result.success();
            } else
                result.notImplemented();
        });
    }

private:
    void play(const QString &asset, const engine::MethodResult &result)
    {
        const QString path = resolveAsset(m_assetsPath, asset);
        if (path.isEmpty()) {
            result.error(QStringLiteral("bad-asset"), QStringLiteral("Not an asset path: ") + asset);
            return;
        }
        if (!QFileInfo(path).isFile()) {
            result.error(QStringLiteral("not-found"), QStringLiteral("No such asset: ") + asset);
            return;
        }
        // The player starts the media backend, which takes a while: made on the first sound.
        if (!m_player) {
            m_player = std::make_unique<QMediaPlayer>();
            m_output = std::make_unique<QAudioOutput>();
            m_player->setAudioOutput(m_output.get());
        }
        m_player->stop();
        m_player->setSource(QUrl::fromLocalFile(path));
        m_player->play();
        result.success();
    }

    QString m_assetsPath;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace
} // namespace plugins

extern "C" void AudioPlayerPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::AudioPlayerPlugin>(ref);
}
