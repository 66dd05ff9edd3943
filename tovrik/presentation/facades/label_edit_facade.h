#pragma once

#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/labels/create_label.h"
#include "tovrik/application/use_cases/labels/delete_label.h"
#include "tovrik/application/use_cases/labels/update_label.h"

#include <memory>

namespace tovrik {

// How the screens change labels: each operation runs its use case (which records the change) and,
// once it has succeeded, confirms it as asked (on the main thread). A failure passes on unchanged
// and plays nothing: the caller shows it.
class LabelEditFacade {
public:
    LabelEditFacade(std::shared_ptr<const CreateLabel> createLabel, std::shared_ptr<const UpdateLabel> updateLabel,
                    std::shared_ptr<const DeleteLabel> deleteLabel, std::shared_ptr<const AudioFacade> audio,
                    std::shared_ptr<const HapticsFacade> haptics);

    // The "congrats" sound and a 120 ms vibration.
    foundation::TaskEither<RepositoryErrorPtr, Label> createLabel(const Label &label) const;
    // Stores `updated`, recording what differs from `previous`; the "congrats" sound only with
    // playCongrats, a 120 ms vibration only with vibrateConfirmation.
    foundation::TaskEither<RepositoryErrorPtr, Label> updateLabel(const Label &updated, const Label &previous,
                                                                  bool playCongrats = false, bool vibrateConfirmation = false) const;
    // The "confirmation" sound only with playWarning, a 120 ms vibration only with
    // vibrateConfirmation. A label that is already gone counts as deleted.
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> deleteLabel(const QString &labelId, bool playWarning = false,
                                                                             bool vibrateConfirmation = false) const;

private:
    std::shared_ptr<const CreateLabel> m_createLabel;
    std::shared_ptr<const UpdateLabel> m_updateLabel;
    std::shared_ptr<const DeleteLabel> m_deleteLabel;
    std::shared_ptr<const AudioFacade> m_audio;
    std::shared_ptr<const HapticsFacade> m_haptics;
};

} // namespace tovrik
