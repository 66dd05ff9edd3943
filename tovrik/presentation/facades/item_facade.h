#pragma once

#include "tovrik/application/facades/audio_facade.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/application/use_cases/items/create_item.h"
#include "tovrik/application/use_cases/items/delete_item.h"
#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/application/use_cases/labels/set_item_tags.h"

#include <memory>

namespace tovrik {

// How the screens change single items: each operation runs its use case and, once it has
// succeeded, confirms it with a sound and a vibration (on the main thread). A failure passes on
// unchanged and plays nothing; callers that show it play playErrorFeedback.
class ItemFacade {
public:
    ItemFacade(std::shared_ptr<const CreateItem> createItem, std::shared_ptr<const UpdateItem> updateItem,
               std::shared_ptr<const SetItemTags> setItemTags, std::shared_ptr<const AudioFacade> audio,
               std::shared_ptr<const HapticsFacade> haptics, std::shared_ptr<const DeleteItem> deleteItem);

    // The "confirmation" sound and a 120 ms vibration.
    foundation::TaskEither<RepositoryErrorPtr, Item> createItem(const Item &item) const;
    // Stores `updated`, recording what differs from `previous` (read before the change). Plays the
    // "congrats" sound only with playCongrats and vibrates 120 ms only with vibrateConfirmation.
    foundation::TaskEither<RepositoryErrorPtr, Item> updateItem(const Item &updated, const Item &previous,
                                                                bool playCongrats = false, bool vibrateConfirmation = false) const;
    // The "confirmation" sound and a 120 ms vibration.
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> deleteItem(const Item &item) const;
    // The "congrats" sound and a 120 ms vibration.
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> setTags(const QString &itemId, const QStringList &tagIds) const;
    // The "invalid" sound and the 300 ms error vibration.
    void playErrorFeedback() const;

private:
    std::shared_ptr<const CreateItem> m_createItem;
    std::shared_ptr<const UpdateItem> m_updateItem;
    std::shared_ptr<const SetItemTags> m_setItemTags;
    std::shared_ptr<const AudioFacade> m_audio;
    std::shared_ptr<const HapticsFacade> m_haptics;
    std::shared_ptr<const DeleteItem> m_deleteItem;
};

} // namespace tovrik
