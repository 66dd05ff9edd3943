#include "tovrik/presentation/facades/item_facade.h"

namespace tovrik {

ItemFacade::ItemFacade(std::shared_ptr<const CreateItem> createItem, std::shared_ptr<const UpdateItem> updateItem,
                       std::shared_ptr<const SetItemTags> setItemTags, std::shared_ptr<const AudioFacade> audio,
                       std::shared_ptr<const HapticsFacade> haptics, std::shared_ptr<const DeleteItem> deleteItem)
    : m_createItem(std::move(createItem)), m_updateItem(std::move(updateItem)), m_setItemTags(std::move(setItemTags)),
      m_audio(std::move(audio)), m_haptics(std::move(haptics)), m_deleteItem(std::move(deleteItem))
{
}

template <typename T>
foundation::TaskEither<RepositoryErrorPtr, T> ItemFacade::withFeedback(const foundation::TaskEither<RepositoryErrorPtr, T> &task,
                                                                       std::optional<AudioClip> clip, bool vibrate) const
{
    std::shared_ptr<const AudioFacade> audio = m_audio;
    std::shared_ptr<const HapticsFacade> haptics = m_haptics;
    return foundation::onMainThread(task).map([audio, haptics, clip, vibrate](foundation::Either<RepositoryErrorPtr, T> result) {
        if (result.isRight()) {
            if (clip)
                audio->play(*clip);
            if (vibrate)
                haptics->success();
        }
        return result;
    });
}

foundation::TaskEither<RepositoryErrorPtr, Item> ItemFacade::createItem(const Item &item) const
{
    return withFeedback(m_createItem->call(item), AudioClip::confirmation, true);
}

foundation::TaskEither<RepositoryErrorPtr, Item> ItemFacade::updateItem(const Item &updated, const Item &previous, bool playCongrats,
                                                                        bool vibrateConfirmation) const
{
    const std::optional<AudioClip> clip = playCongrats ? std::optional<AudioClip>(AudioClip::congrats) : std::nullopt;
    return withFeedback(m_updateItem->call(updated, previous), clip, vibrateConfirmation);
}

foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> ItemFacade::deleteItem(const Item &item) const
{
    return withFeedback(m_deleteItem->call(item.id), AudioClip::confirmation, true);
}

foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> ItemFacade::setTags(const QString &itemId, const QStringList &tagIds) const
{
    return withFeedback(m_setItemTags->call(itemId, tagIds), AudioClip::congrats, true);
}

void ItemFacade::playErrorFeedback() const
{
    m_audio->play(AudioClip::invalid);
    m_haptics->error();
}

} // namespace tovrik
