/*
 * Wraps each item use case in withSuccessFeedback, which returns a new task: run it and the use
 * case's task runs, then the sound and vibration follow on the main thread if it succeeded. The
 * wrapper keeps its own shared pointers to the audio and haptics services, so feedback still works
 * if this facade is released first.
 */
#include "tovrik/presentation/facades/item_facade.h"

#include "tovrik/presentation/facades/success_feedback.h"

namespace tovrik {

ItemFacade::ItemFacade(std::shared_ptr<const CreateItem> createItem, std::shared_ptr<const UpdateItem> updateItem,
                       std::shared_ptr<const SetItemTags> setItemTags, std::shared_ptr<const AudioFacade> audio,
                       std::shared_ptr<const HapticsFacade> haptics, std::shared_ptr<const DeleteItem> deleteItem)
    : m_createItem(std::move(createItem)), m_updateItem(std::move(updateItem)), m_setItemTags(std::move(setItemTags)),
      m_audio(std::move(audio)), m_haptics(std::move(haptics)), m_deleteItem(std::move(deleteItem))
{
}

foundation::TaskEither<RepositoryErrorPtr, Item> ItemFacade::createItem(const Item &item) const
{
    return withSuccessFeedback(m_createItem->call(item), m_audio, m_haptics, AudioClip::confirmation, true);
}

foundation::TaskEither<RepositoryErrorPtr, Item> ItemFacade::updateItem(const Item &updated, const Item &previous, bool playCongrats,
                                                                        bool vibrateConfirmation) const
{
    // An empty clip means no sound and is independent of the vibration; with both flags false the
    // wrapper only brings the result to the main thread.
    const std::optional<AudioClip> clip = playCongrats ? std::optional<AudioClip>(AudioClip::congrats) : std::nullopt;
    return withSuccessFeedback(m_updateItem->call(updated, previous), m_audio, m_haptics, clip, vibrateConfirmation);
}

foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> ItemFacade::deleteItem(const Item &item) const
{
    // Only the id reaches the use case; the item's other fields play no part.
    return withSuccessFeedback(m_deleteItem->call(item.id), m_audio, m_haptics, AudioClip::confirmation, true);
}

foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> ItemFacade::setTags(const QString &itemId, const QStringList &tagIds) const
{
    return withSuccessFeedback(m_setItemTags->call(itemId, tagIds), m_audio, m_haptics, AudioClip::congrats, true);
}

void ItemFacade::playErrorFeedback() const
{
    // Belongs to no task: both calls happen at once, on the caller's thread.
    m_audio->play(AudioClip::invalid);
    m_haptics->error();
}

} // namespace tovrik
