#pragma once

#include "tovrik/presentation/screen_register.h"

#include "support/platform/fake_platform_services.h"

#include "foundation/fake_clock.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/feedback/audio_clip.h"

#include <memory>

namespace scanning {

// A local register on a fake clock, with recorders in place of the speaker and the vibration
// motor. Sounds share a throttle on the same clock, so a test steps past its 500 ms window.
// restart() makes a new container over the same register and settings, as a restart does.
class ScanningRegister {
public:
    ScanningRegister()
    {
        vibration->vibrator = true;
        restart();
    }
    ~ScanningRegister()
    {
        container.reset();
        reg.close();
    }

    void restart()
    {
        container.reset();
        // Start-up reads the stored record.
        reg.settings.startUp = reg.settings.current();
        auto overrides = reg.settings.overrides();
        overrides.push_back(tovrik::powerSyncInstanceProvider.overrideWithValue(reg.database));
        overrides.push_back(tovrik::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
        overrides.push_back(tovrik::audioPlayerProvider.overrideWithValue(audio));
        overrides.push_back(tovrik::vibrationServiceProvider.overrideWithValue(vibration));
        overrides.push_back(tovrik::audioFacadeProvider.overrideWith([throttler = soundThrottle](foundation::Ref &ref) {
            ref.watch(tovrik::stopAudioProvider);
            return std::make_shared<const tovrik::AudioFacade>(ref.watch(tovrik::playAudioProvider), throttler);
        }));
        container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    }

    // An item with the code `code`, updated at `updated` (the newest updated is listed first).
    void addItem(const QString &id, const QString &code, const QString &updated = QStringLiteral("2026-01-01T00:00:00.000Z"),
                 const QString &instances = QStringLiteral("independent"))
    {
        reg.sql(QStringLiteral("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
                               "VALUES (?, ?, 1, ?, ?, '', ?, ?)"),
                {id, QStringLiteral("Item ") + code, instances, code, updated, updated});
    }
    void deleteItem(const QString &id) { reg.sql(QStringLiteral("DELETE FROM items WHERE id = ?"), {id}); }

    // What the recorders heard and felt since the last call, and the log lines since then.
    QStringList takeClips()
    {
        const QStringList clips = audio->played;
        audio->played.clear();
        return clips;
    }
    QList<int> takeVibrations()
    {
        QList<int> durations;
        for (const tovrik::VibrationRequest &request : vibration->requests)
            durations << request.duration;
        vibration->requests.clear();
        return durations;
    }
    QStringList takeLog(const QString &containing)
    {
        QStringList lines;
        const auto records = reg.settings.logger->history();
        for (qsizetype i = logSeen; i < records.size(); ++i)
            if (records[i].message.contains(containing))
                lines << records[i].message;
        logSeen = records.size();
        return lines;
    }

    bool waitFor(const std::function<bool()> &condition, int ms = 5000) { return testsupport::processEventsUntil(condition, ms); }
    // Lets queued work (continuations, the effects of a resolution) run for a short while.
    void settle(int ms = 100)
    {
        testsupport::processEventsUntil([] { return false; }, ms);
    }

    testsupport::ScreenRegister reg;
    std::shared_ptr<foundation::FakeClock> clock =
        std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 12, 15, 9, 0));
    std::shared_ptr<foundation::Throttler> soundThrottle = std::make_shared<foundation::Throttler>(clock);
    std::shared_ptr<platformfakes::FakeAudioPlayer> audio = std::make_shared<platformfakes::FakeAudioPlayer>();
    std::shared_ptr<platformfakes::FakeVibrationService> vibration = std::make_shared<platformfakes::FakeVibrationService>();
    std::unique_ptr<foundation::ProviderContainer> container;
    qsizetype logSeen = 0;
};

// What the audio player is asked to play for a clip (its path below the assets folder).
inline QString clip(tovrik::AudioClip c)
{
    QString path = tovrik::audioClipAssetPath(c);
    return path.startsWith(QLatin1String("assets/")) ? path.mid(7) : path;
}

} // namespace scanning
