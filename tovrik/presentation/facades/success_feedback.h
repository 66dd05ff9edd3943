#pragma once

#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/haptics_facade.h"

#include "foundation/futures.h"

#include <memory>
#include <optional>

namespace tovrik {

// `task` continued on the main thread, playing `clip` (when given) and vibrating (when asked) once
// it has succeeded; a failure passes on unchanged and plays nothing.
template <typename E, typename T>
foundation::TaskEither<E, T> withSuccessFeedback(const foundation::TaskEither<E, T> &task,
                                                                  std::shared_ptr<const AudioFacade> audio,
                                                                  std::shared_ptr<const HapticsFacade> haptics,
                                                                  std::optional<AudioClip> clip, bool vibrate)
{
    return foundation::TaskEither<E, T>([task, audio, haptics, clip, vibrate] {
        return task.run().then(foundation::mainThreadContext(), [audio, haptics, clip, vibrate](const foundation::Either<E, T> &result) {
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

} // namespace tovrik
