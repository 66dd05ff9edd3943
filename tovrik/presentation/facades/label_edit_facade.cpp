#include "tovrik/presentation/facades/label_edit_facade.h"

#include "foundation/futures.h"

namespace tovrik {

LabelEditFacade::LabelEditFacade(std::shared_ptr<const CreateLabel> createLabel, std::shared_ptr<const UpdateLabel> updateLabel,
                                 std::shared_ptr<const DeleteLabel> deleteLabel, std::shared_ptr<const AudioFacade> audio,
                                 std::shared_ptr<const HapticsFacade> haptics)
    : m_createLabel(std::move(createLabel)), m_updateLabel(std::move(updateLabel)), m_deleteLabel(std::move(deleteLabel)),
      m_audio(std::move(audio)), m_haptics(std::move(haptics))
{
}

template <typename T>
foundation::TaskEither<RepositoryErrorPtr, T> LabelEditFacade::withFeedback(const foundation::TaskEither<RepositoryErrorPtr, T> &task,
                                                                            std::optional<AudioClip> clip, bool vibrate) const
{
    std::shared_ptr<const AudioFacade> audio = m_audio;
    std::shared_ptr<const HapticsFacade> haptics = m_haptics;
    // The feedback is played on the main thread, where the result is delivered.
    return foundation::TaskEither<RepositoryErrorPtr, T>([task, audio, haptics, clip, vibrate] {
        return task.run().then(foundation::mainThreadContext(), [audio, haptics, clip, vibrate](const foundation::Either<RepositoryErrorPtr, T> &result) {
            if (result.isRight()) {
                if (clip)
                    audio->play(*clip);
                if (vibrate)
                    haptics->success();
            }
            return result;
        });
    });
}

foundation::TaskEither<RepositoryErrorPtr, Label> LabelEditFacade::createLabel(const Label &label) const
{
    return withFeedback(m_createLabel->call(label), AudioClip::congrats, true);
}

foundation::TaskEither<RepositoryErrorPtr, Label> LabelEditFacade::updateLabel(const Label &updated, const Label &previous,
                                                                               bool playCongrats, bool vibrateConfirmation) const
{
    const std::optional<AudioClip> clip = playCongrats ? std::optional<AudioClip>(AudioClip::congrats) : std::nullopt;
    return withFeedback(m_updateLabel->call(updated, previous), clip, vibrateConfirmation);
}

foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> LabelEditFacade::deleteLabel(const QString &labelId, bool playWarning,
                                                                                          bool vibrateConfirmation) const
{
    const std::optional<AudioClip> clip = playWarning ? std::optional<AudioClip>(AudioClip::confirmation) : std::nullopt;
    return withFeedback(m_deleteLabel->call(labelId), clip, vibrateConfirmation);
}

} // namespace tovrik
