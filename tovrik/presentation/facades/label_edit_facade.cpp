/*
 * Pairs each label use case with its feedback through withSuccessFeedback, so the caller gets a
 * task whose result arrives after any sound and vibration have been started. Creation has fixed
 * feedback, while updating and deleting let the caller choose sound and vibration separately. The
 * result itself is handed on as it came, success or failure.
 */
#include "tovrik/presentation/facades/label_edit_facade.h"

#include "tovrik/presentation/facades/success_feedback.h"

namespace tovrik {

LabelEditFacade::LabelEditFacade(std::shared_ptr<const CreateLabel> createLabel, std::shared_ptr<const UpdateLabel> updateLabel,
                                 std::shared_ptr<const DeleteLabel> deleteLabel, std::shared_ptr<const AudioFacade> audio,
                                 std::shared_ptr<const HapticsFacade> haptics)
    : m_createLabel(std::move(createLabel)), m_updateLabel(std::move(updateLabel)), m_deleteLabel(std::move(deleteLabel)),
      m_audio(std::move(audio)), m_haptics(std::move(haptics))
{
}

foundation::TaskEither<RepositoryErrorPtr, Label> LabelEditFacade::createLabel(const Label &label) const
{
    return withSuccessFeedback(m_createLabel->call(label), m_audio, m_haptics, AudioClip::congrats, true);
}

foundation::TaskEither<RepositoryErrorPtr, Label> LabelEditFacade::updateLabel(const Label &updated, const Label &previous,
                                                                               bool playCongrats, bool vibrateConfirmation) const
{
    // The flag becomes an optional clip because the wrapper plays whatever clip it is given;
    // nullopt is how silence is asked for.
    const std::optional<AudioClip> clip = playCongrats ? std::optional<AudioClip>(AudioClip::congrats) : std::nullopt;
    return withSuccessFeedback(m_updateLabel->call(updated, previous), m_audio, m_haptics, clip, vibrateConfirmation);
}

foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> LabelEditFacade::deleteLabel(const QString &labelId, bool playWarning,
                                                                                          bool vibrateConfirmation) const
{
    // Despite the flag's name the clip is the confirmation sound, and it plays only after the
    // deletion has succeeded, not before it as a prompt.
    const std::optional<AudioClip> clip = playWarning ? std::optional<AudioClip>(AudioClip::confirmation) : std::nullopt;
    return withSuccessFeedback(m_deleteLabel->call(labelId), m_audio, m_haptics, clip, vibrateConfirmation);
}

} // namespace tovrik
