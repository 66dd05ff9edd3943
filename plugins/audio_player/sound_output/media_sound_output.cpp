// The sound output over Qt Multimedia: one media player on the default audio output. Without an
// output device nothing is played: Qt's media backend would write its samples to a sink that
// failed to open.

#include "plugins/audio_player/sound_output.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class MediaSoundOutput final : public SoundOutput {
public:
    MediaSoundOutput() { m_player.setAudioOutput(&m_output); }

    void play(const QString &file) override
    {
        m_player.stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        m_output.setDevice(device);
        m_player.setSource(QUrl::fromLocalFile(file));
        m_player.play();
    }

    void stop() override { m_player.stop(); }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

} // namespace

extern "C" __attribute__((visibility("default"))) SoundOutput *ordova_create_sound_output()
{
    return new MediaSoundOutput;
}
