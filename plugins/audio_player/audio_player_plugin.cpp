#include "plugins/audio_player/audio_player_plugin.h"

#include "plugins/audio_player/sound_output.h"
#include "plugins/common/channel_plugin.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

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
        : ChannelPlugin(registrar, QStringLiteral("ordova/audio_player")), m_assetsPath(registrar.assetsPath()),
          m_outputLibrary(registrar.dataFolder() + u'/' + QLatin1String(kSoundOutputLibrary))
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
                if (m_output)
                    m_output->stop();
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
        QString problem;
        if (!m_output && !loadOutput(&problem)) {
            result.error(QStringLiteral("unavailable"), problem);
            return;
        }
        m_output->play(path);
        result.success();
    }

    // Loads the sound output library from the data folder by its absolute path.
    bool loadOutput(QString *problem)
    {
        QLibrary library(m_outputLibrary);
        const auto create = reinterpret_cast<SoundOutputFactory>(library.resolve(kSoundOutputFactory));
        if (!create) {
            *problem = QStringLiteral("No sound output: ") + library.errorString();
            return false;
        }
        m_output.reset(create());
        return true;
    }

    QString m_assetsPath;
    QString m_outputLibrary;
    std::unique_ptr<SoundOutput> m_output;
};

} // namespace
} // namespace plugins

extern "C" void AudioPlayerPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::AudioPlayerPlugin>(ref);
}
